"""The web build's figures: the size of the page's files (and gzipped, as a server would
send them), page load to the title in headless chromium from a local server, and a bot
run at 1280x720 on SwiftShader on the game's own clock, measured by the page: frames per
second and game seconds per wall second.

Usage: page_bench.py --folder build/web [--seconds 60]"""

import argparse
import gzip
import json
import os
import sys
import time

from devtools import Browser
from serve import serve_in_background


def sizes(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        files[name] = {"bytes": len(data), "gzipped": len(gzip.compress(data, 9))}
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="the page's files (build/web)")
    parser.add_argument("--seconds", type=float, default=60.0, help="wall seconds of bot play measured")
    options = parser.parse_args()
    server, base = serve_in_background(options.folder)
    files = sizes(options.folder)
    figures = {
        "wasm_bytes": files["stuntcar.wasm"]["bytes"],
        "wasm_gzipped_bytes": files["stuntcar.wasm"]["gzipped"],
        "all_files_gzipped_bytes": sum(f["gzipped"] for f in files.values()),
        "files": files,
    }
    with Browser(1280, 720) as browser:
        # Load to the title, three times from a warm server: the median.
        loads = []
        for _ in range(3):
            page = browser.open(base + "?fixedstep&frames=5")
            loads.append(page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title"))
            page.close()
        figures["load_to_title_ms"] = sorted(loads)[1]

        # The bot on the game's own clock, as a player's session runs: after its first
        # second, `seconds` of wall time.
        page = browser.open(base + "?autoplay&seed=3")
        page.wait_for("window.stuntcarPage && stuntcarPage.titleShownAt", 60, "the title")
        page.pump(1.0)
        first = page.evaluate("stuntcarPage.snapshot()")
        start = time.monotonic()
        page.pump(options.seconds)
        last = page.evaluate("stuntcarPage.snapshot()")
        wall = time.monotonic() - start
        lines = page.evaluate("stuntcarPage.lines")
        page.close()
    figures["bot_frames_per_second"] = round((last["frames"] - first["frames"]) / wall, 1)
    figures["bot_game_seconds_per_wall_second"] = round((last["gameTime"] - first["gameTime"]) / wall, 3)
    figures["bot_runs_finished"] = sum(1 for l in lines if l.startswith("run "))
    print(json.dumps(figures, indent=2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
