"""Playing the page as a player with a keyboard: into a run and out of it."""

import time


def state(page):
    shot = page.evaluate("stuntcarPage.snapshot()")
    return shot["state"] if shot else None


def enter_run(page, until="Running", timeout=60):
    """Enter through the title, the terms and the menu until the game is at `until`."""
    deadline = time.monotonic() + timeout
    while state(page) != until:
        assert time.monotonic() < deadline, f"the game did not reach {until} (it is at {state(page)})"
        page.key("Enter", "Enter", 13)
        page.pump(0.5)


def end_run(page, wait_for_next=True, timeout=30):
    """Restart the run (R) and close its end screen: the run's end saves."""
    page.key("r", "KeyR", 82)
    page.wait_for("stuntcarPage.snapshot().state === 'Dead'", 10, "the end screen")
    deadline = time.monotonic() + timeout
    while True:
        try:
            if state(page) != "Dead":
                return
        except RuntimeError:
            if not wait_for_next:
                return  # the page went away (a reload the caller asked for)
            raise
        assert time.monotonic() < deadline, "the end screen did not close"
        page.key("Enter", "Enter", 13)
        page.pump(0.5)
