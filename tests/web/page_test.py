"""The web build played in headless chromium (WebGL 2 on SwiftShader), as a person on a
desktop or a phone would: the title, a bot session against the native bot's, the best
score across a reload, touch steering with one finger and several, a gamepad, links, the saves under
a full quota and a reload mid-copy (saves_test.py), the page's error texts, and a clean
console.

Usage: page_test.py --folder build/web --native STUNTCAR [--update-golden] [--bench FILE] [--only NAME]
Prints one line per check and closes with "test-web: N passed, N failed"."""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image, ImageChops

from devtools import Browser
from serve import serve_in_background
from play import enter_run
from gamepad import FAKE_PAD, Pad, enter_run_with_pad, A, B, START, RIGHT_TRIGGER, DPAD_LEFT
from saves_test import quota_full_keeps_the_saves, reload_mid_copy_keeps_whole_saves

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, "golden", "web_title.png")
WIDTH, HEIGHT = 1280, 720
# The native golden pictures' tolerance: a pixel differs above 8/255 in a channel; a
# picture fails above 0.5 % differing pixels.
CHANNEL_TOLERANCE = 8
PIXEL_SHARE_TOLERANCE = 0.005
SEED = 3
RUNS = 3
RUN_LINE = re.compile(r"^run (\d+): world (\w+), score (\d+) \(.*\), time [\d.]+ s, loop attempts \d+, died on frame \d+ \((.+)\)$")
ENDS = {"too many parts lost", "an axle lost both wheels", "left the height band", "stood still too long",
        "fell into the water", "restarted"}


class Check:
    def __init__(self, only=None):
        self.passed = 0
        self.failed = 0
        self.only = only

    def run(self, name, test):
        if self.only and self.only not in name:
            return
        start = time.monotonic()
        try:
            test()
        except Exception as error:  # a failed check is reported and the next one runs
            self.failed += 1
            print(f"FAIL {name} ({time.monotonic() - start:.1f} s): {error}", flush=True)
            if not isinstance(error, AssertionError):
                traceback.print_exc()
            return
        self.passed += 1
        print(f"ok   {name} ({time.monotonic() - start:.1f} s)", flush=True)


def differing_share(a_path, b_path):
    a = Image.open(a_path).convert("RGB")
    b = Image.open(b_path).convert("RGB")
    assert a.size == b.size, f"{a_path} is {a.size}, {b_path} is {b.size}"
    bands = ImageChops.difference(a, b).split()
    over = [band.point(lambda v: 255 if v > CHANNEL_TOLERANCE else 0) for band in bands]
    mask = ImageChops.lighter(ImageChops.lighter(over[0], over[1]), over[2])
    return mask.histogram()[255] / (a.size[0] * a.size[1])


def no_page_errors(page):
    """No uncaught exception, no console error, no WebGL complaint, no error in the game's log."""
    problems = list(page.exceptions)
    problems += page.evaluate("stuntcarPage.errors.filter(l => l.startsWith('[error]'))") or []
    problems += [text for level, text in page.console if level == "error"]
    problems += [text for level, text in page.console if "WebGL" in text or "GL_INVALID" in text]
    problems += page.evaluate("stuntcarPage.errors.filter(l => l.startsWith('uncaught'))") or []
    assert not problems, "the page reported: " + "; ".join(problems[:5])


def native_bot_lines(native, runs, seed):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([native, "--headless", "--autoplay", "--runs", str(runs), "--seed", str(seed),
                              "--data-dir", data], capture_output=True, text=True, timeout=300,
                             env={**os.environ, "SDL_AUDIODRIVER": "dummy", "ALSOFT_DRIVERS": "null"})
    assert out.returncode == 0, f"the native bot failed ({out.returncode}): {out.stderr[-500:]}"
    return [l for l in out.stdout.splitlines() if l.startswith(("run ", "summary: "))]


def parse_runs(lines):
    runs = []
    for line in lines:
        if line.startswith("run "):
            match = RUN_LINE.match(line)
            assert match, f"not a run line: {line}"
            runs.append((int(match[1]), match[2], int(match[3]), match[4]))
    return runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="the page's files (build/web)")
    parser.add_argument("--native", required=True, help="the native stuntcar, for the bot's reference lines")
    parser.add_argument("--update-golden", action="store_true")
    parser.add_argument("--bench", help="write the page's figures (JSON) to this file")
    parser.add_argument("--only", help="run only the checks whose names hold this text (some need the bot session)")
    options = parser.parse_args()
    server, base = serve_in_background(options.folder)
    check = Check(options.only)
    figures = {}
    shots = tempfile.mkdtemp(prefix="stuntcar-web-shots-")
    profile = tempfile.mkdtemp(prefix="stuntcar-chromium-")

    with Browser(WIDTH, HEIGHT, profile=profile) as browser:
        state = {}

        def title():
            # 90 frames on the fixed step: the title, whole and still, then the game stops.
            page = browser.open(base + "?fixedstep&frames=90")
            page.wait_for("window.stuntcarPage && stuntcarPage.exitStatus !== null", 120, "90 frames")
            figures["load_to_title_ms"] = page.evaluate("stuntcarPage.titleShownAt")
            page.evaluate("document.getElementById('notice').classList.add('hidden')")
            page.pump(0.3)
            shot = os.path.join(shots, "web_title.png")
            page.screenshot(shot)
            no_page_errors(page)
            page.close()
            if options.update_golden:
                os.makedirs(os.path.dirname(GOLDEN), exist_ok=True)
                os.replace(shot, GOLDEN)
                print(f"     wrote {GOLDEN}: look at it before committing it")
                return
            share = differing_share(shot, GOLDEN)
            assert share <= PIXEL_SHARE_TOLERANCE, f"{share:.2%} of the pixels differ from {GOLDEN} (see {shot})"

        def bot():
            page = browser.open(base + f"?autoplay&runs={RUNS}&seed={SEED}&fixedstep")
            page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
            start = time.monotonic()
            first = page.evaluate("stuntcarPage.snapshot()")
            page.wait_for("stuntcarPage.exitStatus !== null", 900, f"{RUNS} bot runs")
            wall = time.monotonic() - start
            lines = page.evaluate("stuntcarPage.lines")
            last = page.evaluate("stuntcarPage.snapshot()")
            figures["bot_fixed_step_fps"] = (last["frames"] - first["frames"]) / wall
            # The saves reach IndexedDB before the page is left.
            page.wait_for("Module.stuntcarStorage.copies > 0 && !Module.stuntcarStorage.busy", 30, "the saves' copy")
            no_page_errors(page)
            page.close()
            web = [l for l in lines if l.startswith(("run ", "summary: "))]
            native = native_bot_lines(options.native, RUNS, SEED)
            print("     web:    " + "\n             ".join(web))
            print("     native: " + "\n             ".join(native))
            web_runs, native_runs = parse_runs(web), parse_runs(native)
            assert len(web_runs) == RUNS and web[-1].startswith(f"summary: {RUNS} runs"), "the web bot did not finish"
            state["best"] = max(score for _, _, score, _ in web_runs)
            if web == native:
                figures["bot_lines"] = "identical"
                return
            # WebAssembly's math library (musl) rounds a few sin/cos/atan results in the
            # last bit unlike glibc's; the physics carries that on, so runs drift apart.
            # What comes before any physics must agree, and the play must stay alike.
            figures["bot_lines"] = "differ (floating point); compared within tolerance"
            assert web_runs[0][1] == native_runs[0][1], "the first run's world differs"
            assert all(end in ENDS for *_, end in web_runs), "an unknown end of a run"
            web_mean = sum(s for _, _, s, _ in web_runs) / RUNS
            native_mean = sum(s for _, _, s, _ in native_runs) / RUNS
            # Three runs of a chaotic game: a wide band, which a car that cannot drive or a
            # detector that never scores still leaves.
            assert native_mean / 3 <= web_mean <= native_mean * 3, \
                f"mean score {web_mean:.1f} against the native {native_mean:.1f} (allowed: a third to three times)"

        def reload_keeps_best():
            assert "best" in state, "needs the bot session first"
            page = browser.open(base + "?fixedstep&frames=30")
            page.wait_for("window.stuntcarPage && stuntcarPage.exitStatus !== null", 60, "30 frames")
            kept = page.evaluate("stuntcarPage.snapshot()")["highScore"]
            saved = page.evaluate("JSON.parse(new TextDecoder().decode(Module.FS.readFile("
                                  "'/home/web_user/.local/share/tarnwick/stuntcar/savegame.json'))).HighScore")
            no_page_errors(page)
            page.close()
            assert kept == state["best"] and saved == state["best"], \
                f"best score {state['best']} before the reload; after it the game has {kept}, the file {saved}"

        def hidden_tab_copies_at_once():
            # A tab put away may be frozen straight away, and a hidden tab's timers wait: a
            # save's copy starts as the page is hidden, before any timer could start it.
            saves = "/home/web_user/.local/share/tarnwick/stuntcar/stuntcar.lock"  # there from the start
            page = browser.open(base + "?fixedstep&frames=10")
            page.wait_for("window.stuntcarPage && stuntcarPage.exitStatus !== null", 60, "10 frames")
            page.wait_for("!Module.stuntcarStorage.busy", 30, "the start's copies")
            before = page.evaluate("Module.stuntcarStorage.copies")
            started = page.evaluate(f"""(function () {{
                Module.FS.writeFile('{saves}', Module.FS.readFile('{saves}'));  // saved again, as it was
                Module.stuntcarStorageChanged();
                var waiting = Module.stuntcarStorage.copying;
                Object.defineProperty(document, 'visibilityState', {{value: 'hidden', configurable: true}});
                document.dispatchEvent(new Event('visibilitychange'));
                delete document.visibilityState;
                return [waiting, Module.stuntcarStorage.copying];
            }})()""")
            page.wait_for("!Module.stuntcarStorage.busy", 30, "the copy")
            after = page.evaluate("Module.stuntcarStorage.copies")
            no_page_errors(page)
            page.close()
            assert started == [False, True], f"copying before and after the page was hidden: {started}"
            assert after == before + 1, f"copies: {before} before, {after} after"

        def damaged_save_is_kept_aside():
            # A damaged save (thrown and caught inside the game, with WebAssembly's
            # exceptions): the game plays on and keeps the damaged bytes beside it.
            folder = "/home/web_user/.local/share/tarnwick/stuntcar"
            page = browser.open(base + "?fixedstep&frames=10")
            page.wait_for("window.stuntcarPage && stuntcarPage.exitStatus !== null", 60, "10 frames")
            page.evaluate(f"Module.FS.writeFile('{folder}/savegame.json', '{{\"HighScore\": 12')")
            page.evaluate("Module.stuntcarStorageChanged()")
            page.wait_for("!Module.stuntcarStorage.busy", 30, "the copy to IndexedDB")
            page.close()
            page = browser.open(base + "?fixedstep&frames=30")
            page.wait_for("window.stuntcarPage && stuntcarPage.exitStatus !== null", 60, "30 frames")
            status = page.evaluate("stuntcarPage.exitStatus")
            kept = page.evaluate(f"new TextDecoder().decode(Module.FS.readFile('{folder}/savegame.json.unreadable'))")
            frames = page.evaluate("stuntcarPage.snapshot().frames")
            page.close()
            assert status == 0 and frames == 30, f"the game stopped (status {status}, frame {frames})"
            assert kept == '{"HighScore": 12', f"the damaged save was not kept aside: {kept!r}"

        def touch_steers():
            page = browser.open(base + f"?platform=android&seed={SEED}")
            page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
            # Through the title, the terms (accepted above already) and the menu with Enter.
            enter_run(page)
            page.wait_for("stuntcarPage.snapshot().steerLeft", 10, "the steering buttons")

            def hold(button, seconds):
                place = page.evaluate(f"stuntcarPage.snapshot().{button}")
                x, y = place[0] + place[2] / 2, place[1] + place[3] / 2
                before = page.evaluate("stuntcarPage.snapshot().carYaw")
                page.touch("touchStart", [(x, y, 1)])
                page.pump(seconds)
                after = page.evaluate("stuntcarPage.snapshot().carYaw")
                page.touch("touchEnd", [])
                page.pump(0.3)
                return (after - before + 540.0) % 360.0 - 180.0

            page.pump(1.5)  # the throttle is on by itself: the car gets going
            left = hold("steerLeft", 1.5)
            right = hold("steerRight", 1.5)
            no_page_errors(page)
            page.close()
            print(f"     holding left turned the car {left:+.1f} degrees, holding right {right:+.1f}")
            assert left < -10.0 and right > 10.0, "the steering buttons do not turn the car left and right"

        def several_fingers():
            def into_a_run():
                page = browser.open(base + f"?platform=android&seed={SEED}")
                page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
                enter_run(page)
                page.wait_for("stuntcarPage.snapshot().steerLeft", 10, "the steering buttons")
                shot = page.evaluate("stuntcarPage.snapshot()")
                page.pump(1.5)  # the throttle is on by itself: the car gets going
                return page, ((r[0] + r[2] / 2, r[1] + r[3] / 2)
                              for r in (shot["steerLeft"], shot["steerRight"], shot["pauseButton"]))

            # Pause tapped with a finger on a steering button (first, while the car is sure
            # to be on the road).
            page, (left, right, pause) = into_a_run()
            page.touch("touchStart", [(*left, 1)])
            page.pump(0.3)
            page.touch("touchStart", [(*left, 1), (*pause, 2)])
            page.pump(0.2)
            page.touch("touchEnd", [(*pause, 2)])
            paused = page.wait_for("stuntcarPage.snapshot().state !== 'Running' && stuntcarPage.snapshot().state",
                                   5, "the pause")
            page.touch("touchEnd", [])
            no_page_errors(page)
            page.close()
            assert paused == "Pause", f"a tap on pause with a finger on a steering button: the game is at {paused}"

            page, (left, right, pause) = into_a_run()

            def turned(kind, points, seconds=0.7):
                before = page.evaluate("stuntcarPage.snapshot().carYaw")
                page.touch(kind, points)
                page.pump(seconds)
                return (page.evaluate("stuntcarPage.snapshot().carYaw") - before + 540.0) % 360.0 - 180.0

            # Short holds, so the car stays on the road through all of them.
            turns = [("one finger on left", turned("touchStart", [(*left, 1)]), -1),
                     ("a second on right", turned("touchStart", [(*left, 1), (*right, 2)]), +1),
                     ("right let go, left still down", turned("touchEnd", [(*right, 2)]), -1)]
            page.touch("touchEnd", [])
            no_page_errors(page)
            page.close()
            print("     " + ", ".join(f"{what}: {angle:+.1f} degrees" for what, angle, _ in turns))
            wrong = [what for what, angle, sign in turns if angle * sign < 8.0]
            assert not wrong, f"the car did not turn the right way with {', '.join(wrong)}"

        def links():
            page = browser.open(base + f"?seed={SEED}")
            page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
            enter_run(page, until="MainMenu")
            place = page.wait_for("stuntcarPage.snapshot().websiteButton", 10, "the website button")

            def tabs():
                return {t["targetId"]: t for t in page.send("Target.getTargets")["targetInfos"] if t["type"] == "page"}

            before = tabs()
            page.click(place[0] + place[2] / 2, place[1] + place[3] / 2)
            deadline = time.monotonic() + 10
            while not set(tabs()) - set(before):
                assert time.monotonic() < deadline, "the website button opened no tab"
                page.pump(0.1)
            opened = [t for ident, t in tabs().items() if ident not in before]
            for tab in opened:
                page.send("Target.closeTarget", {"targetId": tab["targetId"]})
            # Addresses the check refuses, each asked for right after a click (so the
            # browser would open a tab if it got that far).
            refused = {}
            for url in ["javascript:alert(1)", "https://player:secret@tarnwick.games/", "https://tärnwick.games/",
                        "https://tarnwick.games\\@elsewhere.example/"]:
                result = page.send("Runtime.evaluate", {
                    "expression": f"Module.ccall('stuntcar_open_link', 'string', ['string'], [{json.dumps(url)}])",
                    "returnByValue": True, "userGesture": True})["result"].get("value")
                refused[url] = result
            page.pump(1.0)
            after = tabs()
            logged = page.evaluate("stuntcarPage.errors.filter(l => l.startsWith('[error] refused to open web page'))")
            page.close()
            assert len(opened) == 1 and opened[0]["url"] == "https://tarnwick.games/", f"the tabs opened: {opened}"
            assert not opened[0].get("canAccessOpener"), "the new tab can reach back into the game's page"
            assert all(r == "refused" for r in refused.values()), f"not refused: {refused}"
            assert set(after) == set(before), "a refused address opened a tab"
            assert len(logged) == len(refused), f"the refusals on the game's log: {logged}"

        def second_tab():
            # Two tabs of the game: the first keeps the saves, the second plays and is told
            # it saves nothing; once the first is closed, a reload of the second has them.
            url = base + f"?seed={SEED}"
            first = browser.open(url)
            first.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the first tab's title")
            second = browser.new_tab(url)
            second.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the second tab's title")
            told = second.evaluate("document.getElementById('notice').textContent")
            refused = second.evaluate("stuntcarPage.errors.filter(l => l.includes('in use by the game in another tab'))")
            first_refused = first.evaluate("stuntcarPage.errors.filter(l => l.includes('in use'))")
            no_page_errors(first)
            first.send("Page.close")
            first.close()
            second.pump(0.5)
            second.navigate(url)  # the second tab, now the only one, reloaded: the browser's page from here on
            second.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title after the reload")
            kept = second.evaluate("stuntcarPage.errors.filter(l => l.includes('in use'))")
            no_page_errors(second)
            second.close()
            assert "open in another tab" in told, f"the second tab says: {told!r}"
            assert len(refused) == 1 and not first_refused, f"the refusals: second {refused}, first {first_refused}"
            assert not kept, f"the tab left alone is still refused the saves: {kept}"

        def malformed_parameter():
            page = browser.open(base + "?seed=abc")
            text = page.wait_for("!document.getElementById('error').classList.contains('hidden') && "
                                 "document.getElementById('error-text').textContent", 60, "the error text")
            page.close()
            assert "--seed needs a whole number from 0 to 4294967295, not 'abc'" in text, text

        for name, test in [("WebPage.TitleMatchesTheGolden", title),
                           ("WebPage.BotSessionAgainstTheNativeBot", bot),
                           ("WebPage.BestScoreSurvivesAReload", reload_keeps_best),
                           ("WebPage.HiddenTabCopiesItsSavesAtOnce", hidden_tab_copies_at_once),
                           ("WebPage.TouchButtonsSteerTheCar", touch_steers),
                           ("WebPage.SeveralFingersSteerAndPause", several_fingers),
                           ("WebPage.LinksOpenANewTabOnlyForSafeAddresses", links),
                           ("WebPage.MalformedParameterIsExplained", malformed_parameter),
                           ("WebPage.SecondTabPlaysWithoutSaving", second_tab),
                           # Last of this profile: the damaged save stays until a run is saved.
                           ("WebPage.DamagedSaveIsKeptAsideAndTheGamePlays", damaged_save_is_kept_aside)]:
            check.run(name, test)

    def without_webgl():
        with Browser(WIDTH, HEIGHT, extra_flags=["--disable-3d-apis"]) as bare:
            page = bare.open(base)
            text = page.wait_for("!document.getElementById('error').classList.contains('hidden') && "
                                 "document.getElementById('error-text').textContent", 30, "the error text")
            page.close()
            assert "needs WebGL 2" in text, text

    check.run("WebPage.MissingWebGL2IsExplained", without_webgl)

    def missing_files():
        # A page served without its packed files (or with a file cut off on the way): the
        # reason on the page, not a loading bar for ever.
        partial = tempfile.mkdtemp(prefix="stuntcar-web-partial-")
        for name in os.listdir(options.folder):
            if name != "stuntcar.data":
                shutil.copy(os.path.join(options.folder, name), partial)
        partial_server, partial_base = serve_in_background(partial)
        try:
            with Browser(WIDTH, HEIGHT) as bare:
                page = bare.open(partial_base)
                text = page.wait_for("!document.getElementById('error').classList.contains('hidden') && "
                                     "document.getElementById('error-text').textContent", 30, "the error text")
                loading = page.evaluate("document.getElementById('loading').classList.contains('hidden')")
                page.close()
        finally:
            partial_server.shutdown()
            shutil.rmtree(partial, ignore_errors=True)
        assert "could not be loaded" in text and "stuntcar.data" in text, text
        assert loading, "the loading bar still shows beside the error"

    check.run("WebPage.MissingGameFilesAreExplained", missing_files)

    def phone_held_upright():
        # A phone's screen (three pixels per CSS pixel): touch only, upright, then sideways.
        with Browser(WIDTH, HEIGHT) as phone:
            page = phone.page()
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": 412, "height": 915, "deviceScaleFactor": 3, "mobile": True})
            page.navigate(base)
            page.wait_for("window.stuntcarPage && stuntcarPage.snapshot() && stuntcarPage.snapshot().frames > 0",
                          60, "the first frame")
            upright = page.evaluate("getComputedStyle(document.getElementById('rotate')).display")
            platform = page.evaluate("stuntcarPage.snapshot().platform")
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": 915, "height": 412, "deviceScaleFactor": 3, "mobile": True})
            page.pump(0.5)
            sideways = page.evaluate("getComputedStyle(document.getElementById('rotate')).display")
            canvas = page.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
            page.close()
            assert platform == "Android", f"a touch screen plays as {platform}"
            assert upright != "none" and sideways == "none", f"the turn hint: upright {upright}, sideways {sideways}"
            # Two canvas pixels per CSS pixel at most, however dense the screen.
            assert canvas == [2 * 915, 2 * 412], f"the canvas did not follow the window: {canvas}"

    check.run("WebPage.PhoneUprightIsAskedToTurnAndPlaysAsThePhone", phone_held_upright)

    def tap_to_start():
        # The browser's own rule: no sound before a gesture. The page waits for a tap.
        with Browser(WIDTH, HEIGHT, sound_without_gesture=False) as strict:
            page = strict.open(base)
            page.wait_for("window.stuntcarPage && !document.getElementById('tap').classList.contains('hidden')",
                          30, "the tap-to-start panel")
            held = page.evaluate("stuntcarPage.started")
            page.click(WIDTH / 2, HEIGHT / 2)
            page.wait_for("stuntcarPage.titleShownAt", 60, "the title after the tap")
            page.close()
            assert not held, "the game started before the tap"

    check.run("WebPage.TapToStartWhereSoundWaitsForAGesture", tap_to_start)

    def gamepad_plays():
        # A first start played with a pad alone: its arrival, A through the terms and the menu,
        # a wreck rumbling it, A into the next run, the trigger and the stick and the d-pad
        # driving, start pausing and B going on, and its loss letting go.
        with Browser(WIDTH, HEIGHT) as fresh:
            page = fresh.page()
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_PAD})
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
            page.navigate(base + f"?seed={SEED}")
            page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
            pad = Pad(page)
            pad.connect("Wireless Controller (STANDARD GAMEPAD Vendor: 054c Product: 09cc)")
            page.wait_for("stuntcarPage.snapshot().controller", 5, "the game to see the pad")
            enter_run_with_pad(page, pad)
            # Straight on at full throttle into what stands there: the wreck rumbles the pad.
            pad.hold(RIGHT_TRIGGER)
            page.wait_for("stuntcarPage.snapshot().state === 'Dead'", 40, "the car to be wrecked")
            pad.release(RIGHT_TRIGGER)
            rumbles = page.evaluate("testPad.effects")
            enter_run_with_pad(page, pad)  # A closes the end screen and starts the next run

            def yaw():
                return page.evaluate("stuntcarPage.snapshot().carYaw")

            def turned(since):
                return (yaw() - since + 540.0) % 360.0 - 180.0

            pad.hold(RIGHT_TRIGGER)
            page.pump(1.5)  # the car gets going
            throttle = page.evaluate("stuntcarPage.snapshot().throttle")
            turns = []
            for what, steer in [("stick left", lambda: pad.stick(-1.0)), ("stick right", lambda: pad.stick(1.0)),
                                ("d-pad left", lambda: (pad.stick(0.0), pad.hold(DPAD_LEFT)))]:
                before = yaw()
                steer()
                page.pump(0.7)
                turns.append((what, turned(before)))
            pad.release(DPAD_LEFT)
            pad.press(START)
            paused = page.wait_for("stuntcarPage.snapshot().state !== 'Running' && stuntcarPage.snapshot().state",
                                   5, "the pause")
            pad.press(B)
            resumed = page.wait_for("stuntcarPage.snapshot().state !== 'Pause' && stuntcarPage.snapshot().state",
                                    5, "the run again")
            pad.disconnect()
            page.pump(0.3)
            gone = page.evaluate("stuntcarPage.snapshot()")
            no_page_errors(page)
            page.close()
            print(f"     {len(rumbles)} rumbles; throttle {throttle:.2f}; " +
                  ", ".join(f"{what}: {angle:+.1f} degrees" for what, angle in turns))
            wreck = {"startDelay": 0, "duration": 500, "strongMagnitude": 1, "weakMagnitude": 1}
            assert rumbles and all(r["kind"] == "dual-rumble" for r in rumbles) and rumbles[-1]["effect"] == wreck, \
                f"the rumbles asked of the pad: {rumbles}"
            assert throttle == 1.0, f"the right trigger held gives a throttle of {throttle}"
            wrong = [what for what, angle in turns if angle * (1 if what.endswith("right") else -1) < 8.0]
            assert not wrong, f"the car did not turn the right way with {', '.join(wrong)}"
            assert (paused, resumed) == ("Pause", "Running"), f"start: {paused}, then B: {resumed}"
            assert not gone["controller"] and gone["throttle"] == 0.0, \
                f"after the pad is gone the game still has it ({gone['controller']}, throttle {gone['throttle']})"

    check.run("WebPage.GamepadPlaysAFirstStartAlone", gamepad_plays)

    def storage_refused():
        # As in a private window that refuses IndexedDB: said on the page, and the game plays.
        with Browser(WIDTH, HEIGHT) as private:
            page = private.page()
            page.send("Page.addScriptToEvaluateOnNewDocument",
                      {"source": "Object.defineProperty(window, 'indexedDB', {value: undefined});"})
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
            page.navigate(base)
            page.wait_for("window.stuntcarPage && stuntcarPage.snapshot() && stuntcarPage.snapshot().frames >= 60",
                          60, "60 frames")
            notice = page.evaluate("document.getElementById('notice').textContent")
            running = page.evaluate("stuntcarPage.exitStatus === null")
            page.close()
            assert "nothing survives a reload" in notice, notice
            assert running, "the game stopped"

    check.run("WebPage.RefusedStorageIsSaidAndTheGamePlays", storage_refused)
    check.run("WebPage.FullQuotaIsSaidAndTheKeptSavesStay",
              lambda: quota_full_keeps_the_saves(base, WIDTH, HEIGHT, no_page_errors))

    def reload_mid_copy():
        for outcome in reload_mid_copy_keeps_whole_saves(base, WIDTH, HEIGHT, no_page_errors):
            print(f"     reloaded {outcome}")

    check.run("WebPage.ReloadMidCopyKeepsWholeSaves", reload_mid_copy)
    print(json.dumps(figures))
    if options.bench:
        with open(options.bench, "w") as f:
            json.dump(figures, f, indent=2)
    print(f"test-web: {check.passed} passed, {check.failed} failed")
    return 0 if check.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
