#!/usr/bin/env bash
# Runs the speed figures side by side with the floor each is compared with, on the
# release build, under an Xvfb of its own that never resets (a server whose last
# client left resets, and the next GTK program then loads a software GL), and prints
# each figure with its ratio and goal (docs/performance.md says why each floor is the fair one):
#   start to the first painted frame (wall and processor time) and peak memory, the editor
#     against a bare GTK program (the goal's floor), and against a bare GDK window started with
#     GDK alone and with GTK (reported), round by round after a warm-up, medians;
#   the picture renderer against the same frame drawn by a careful plain Cairo program (the
#     goal's floor) and by a naive one (what the renderer's cache wins), interleaved at random,
#     18 repetitions each, medians of wall and processor time;
#   a full repaint of the main window on the real skin into an off-screen image (the renderer's
#     part, without GTK and the display server) against the same operations replayed with plain
#     Cairo and Pango into an image, and the repaint through the window against the replay through
#     a top-level GDK window, interleaved at random, medians;
#   idle wake-ups a second, the editor's window and the bare one left open.
# The machine may be shared: absolute times are noisy, the ratios of pairs hold.
# Usage: scripts/bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
"$root/scripts/build.sh" release -j4 bench_Startup bench_Renderer bench_Editor >/dev/null

out=$(mktemp -d)
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$out"' EXIT
while [ ! -s "$out/display" ]; do sleep 0.1; done
export DISPLAY=:$(cat "$out/display")
export VELTRA_MIDI=simulated

# GTK's warnings go to a log that is shown only when a benchmark fails.
bench() {
  "$1" --benchmark_format=json --benchmark_out_format=json --benchmark_out="$2" "${@:3}" \
    >/dev/null 2>>"$out/stderr.log" || { cat "$out/stderr.log" >&2; exit 1; }
}
for pass in 1 2; do
  bench "$build/Benchmarks/Renderer/bench_Renderer" "$out/renderer$pass.json" \
    --benchmark_filter=FullFrame --benchmark_enable_random_interleaving=true
done
bench "$build/Benchmarks/Startup/bench_Startup" "$out/startup.json"
(cd "$build/bin" && bench ./bench_Editor "$out/editor.json" --benchmark_filter=FullRepaint \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true)

python3 - "$out" <<'PY'
import json, os, platform, statistics, subprocess, sys, time
out = sys.argv[1]
def load(name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)["benchmarks"]
def runs(benchmarks, prefix):
    # Every repetition, or the medians where a benchmark reports only its aggregates.
    mine = [b for b in benchmarks if b["name"].startswith(prefix)]
    return [b for b in mine if b.get("run_type") == "iteration"] or \
           [b for b in mine if b.get("aggregate_name") == "median"]
def medians(benchmarks, prefix):
    return tuple(statistics.median(b[figure] for b in runs(benchmarks, prefix))
                 for figure in ("real_time", "cpu_time"))

renderer = load("renderer1.json") + load("renderer2.json")
frame, careful, naive = (medians(renderer, name) for name in
                         ("BM_RendererFullFrame", "BM_CarefulCairoFullFrame", "BM_NaiveCairoFullFrame"))
start = runs(load("startup.json"), "BM_StartupRounds")[0]
idle = runs(load("startup.json"), "BM_IdleWakeUps")[0]
editor = load("editor.json")
paint, image_replay, repaint, window_replay = (medians(editor, name) for name in
    ("BM_RendererFullRepaint", "BM_PlainReplayFullRepaint", "BM_EditorFullRepaint",
     "BM_PlainReplayThroughWindowFullRepaint"))

cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                     capture_output=True, text=True).stdout.strip()
print(f"{time.strftime('%Y-%m-%d %H:%M %Z')}, {cpu}, {os.cpu_count()} cores, {platform.platform()}, "
      f"load average {os.getloadavg()[0]:.1f}")
print(f"{'figure':<46}{'editor':>12}{'floor':>12}{'ratio':>10}  goal")
def row(name, editor, floor, ratio, goal="reported"):
    print(f"{name:<46}{editor:>12}{floor:>12}{ratio:>10}  {goal}")
def times(name, ours, floor, goal="reported"):
    row(name, f"{ours:.2f} ms", f"{floor:.2f} ms", f"{ours / floor:.2f}x", goal)

floors = (("bare GTK", "bare", "<= 1.3x", "<= +12 MiB"), ("bare GDK", "gdk", "reported", "reported"),
          ("GDK + gtk_init", "gdk_gtk", "reported", "reported"))
for label, key, wall_goal, memory_goal in floors:
    row(f"start to first frame, wall, vs {label}", f"{start['editor_ms']:.0f} ms", f"{start[key + '_ms']:.0f} ms",
        f"{start['editor_ms'] / start[key + '_ms']:.2f}x", wall_goal)
for label, key, wall_goal, memory_goal in floors:
    row(f"start to first frame, CPU, vs {label}", f"{start['editor_cpu_ms']:.0f} ms",
        f"{start[key + '_cpu_ms']:.0f} ms", f"{start['editor_cpu_ms'] / start[key + '_cpu_ms']:.2f}x")
for label, key, wall_goal, memory_goal in floors:
    row(f"peak memory, vs {label}", f"{start['editor_peak_MiB']:.1f} MiB", f"{start[key + '_peak_MiB']:.1f} MiB",
        f"+{start['editor_peak_MiB'] - start[key + '_peak_MiB']:.1f} MiB", memory_goal)
times("renderer frame, wall, vs careful Cairo", frame[0], careful[0], "<= 1.5x")
times("renderer frame, CPU, vs careful Cairo", frame[1], careful[1])
# Not a floor: how much the renderer's kept pictures, layouts and image win.
times("  vs naive Cairo (what the cache wins), wall", frame[0], naive[0])
times("full repaint into an image, wall", paint[0], image_replay[0], "<= 1.2x")
times("full repaint into an image, CPU", paint[1], image_replay[1])
times("full repaint through a window, wall", repaint[0], window_replay[0])
times("full repaint through a window, CPU", repaint[1], window_replay[1])
row("idle wake-ups a second", f"{idle['editor_per_s']:.1f}", f"{idle['bare_per_s']:.1f}", "-", "no wake-up")
PY
