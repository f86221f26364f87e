"""A gamepad for the headless browser, which has none: a pad with the standard layout put
into the Gamepad API before the page's scripts run. As a real browser does, it shows up
only when it is connected (a browser shows a pad at its first press), and each change of
its state moves its timestamp on. Its rumbles are kept in testPad.effects.

Standard layout: buttons 0 A, 1 B, 9 start, 7 right trigger, 6 left trigger, 12-15 the
d-pad (up, down, left, right); axes 0 and 1 the left stick (x right, y down)."""

import json
import time

FAKE_PAD = r"""
(function () {
  var slots = [null, null, null, null];
  var pad = null;
  function button(on) { return {pressed: on, touched: on, value: on ? 1 : 0}; }
  navigator.getGamepads = function () { return slots.slice(); };
  function announce(type) {
    var event = new Event(type);
    event.gamepad = pad;
    window.dispatchEvent(event);
  }
  window.testPad = {
    effects: [],  // the rumbles asked of the pad: {kind, effect}
    connect: function (id) {
      var buttons = [];
      for (var i = 0; i < 17; ++i) buttons.push(button(false));
      pad = {id: id, index: 0, connected: true, mapping: 'standard', timestamp: performance.now(),
             axes: [0, 0, 0, 0], buttons: buttons,
             vibrationActuator: {type: 'dual-rumble', playEffect: function (kind, effect) {
               window.testPad.effects.push({kind: kind, effect: effect});
               return Promise.resolve('complete');
             }}};
      slots[0] = pad;
      announce('gamepadconnected');
    },
    disconnect: function () {
      pad.connected = false;
      slots[0] = null;
      announce('gamepaddisconnected');
    },
    set: function (axes, pressed) {
      pad.axes = axes.slice();
      pad.buttons = pad.buttons.map(function (_, i) { return button(pressed.indexOf(i) >= 0); });
      pad.timestamp = performance.now();
    }
  };
})();
"""

A, B, START, LEFT_TRIGGER, RIGHT_TRIGGER, DPAD_LEFT = 0, 1, 9, 6, 7, 14


class Pad:
    """Holds the pad's state so a press can be added to what is already held."""

    def __init__(self, page):
        self.page = page
        self.axes = [0.0, 0.0, 0.0, 0.0]
        self.held = set()

    def connect(self, name):
        self.page.evaluate(f"testPad.connect({json.dumps(name)})")

    def disconnect(self):
        self.page.evaluate("testPad.disconnect()")

    def _send(self):
        self.page.evaluate(f"testPad.set({json.dumps(self.axes)}, {json.dumps(sorted(self.held))})")

    def hold(self, *buttons):
        self.held |= set(buttons)
        self._send()

    def release(self, *buttons):
        self.held -= set(buttons)
        self._send()

    def press(self, button, seconds=0.2):
        self.hold(button)
        self.page.pump(seconds)
        self.release(button)
        self.page.pump(seconds)

    def stick(self, x, seconds=0.15):
        """Moves the left stick's x to `x` through two steps between, as a thumb does (SDL
        takes the first value it hears from an axis for the axis's rest)."""
        start = self.axes[0]
        for share in (1 / 3, 2 / 3, 1.0):
            self.axes[0] = start + (x - start) * share
            self._send()
            self.page.pump(seconds / 3)


def enter_run_with_pad(page, pad, timeout=60):
    """Through the title, the terms and the menu with A alone."""
    deadline = time.monotonic() + timeout
    while page.evaluate("stuntcarPage.snapshot().state") != "Running":
        state = page.evaluate("stuntcarPage.snapshot().state")
        assert time.monotonic() < deadline, f"A did not take the game into a run (it is at {state})"
        pad.press(A, 0.25)
