#!/usr/bin/env bash
# Runs the speed figures side by side with the floor each is compared with, on the
# release build, under an Xvfb of its own that never resets (a server whose last
# client left resets, and the next GTK program then loads a software GL), and prints
# each figure with its ratio and goal:
#   start to the first painted frame (wall and processor time) and peak memory,
#     the editor against a bare GTK program, pair by pair after a warm-up, medians;
#   the picture renderer against the same frame drawn with plain Cairo, the two
#     interleaved at random, 18 repetitions each, medians of wall and processor time;
#   a full repaint of the main window on the real skin into an off-screen image (the renderer's
#     part, without GTK and the display server), and the same through the window, against the same
#     operations replayed with plain Cairo and Pango into an image, interleaved at random, medians;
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

renderer = load("renderer1.json") + load("renderer2.json")
def median(prefix, figure):
    return statistics.median(b[figure] for b in runs(renderer, prefix))
ours, plain = median("BM_RendererFullFrame", "real_time"), median("BM_PlainCairoFullFrame", "real_time")
ours_cpu, plain_cpu = median("BM_RendererFullFrame", "cpu_time"), median("BM_PlainCairoFullFrame", "cpu_time")
pairs = runs(load("startup.json"), "BM_StartupPairs")[0]
idle = runs(load("startup.json"), "BM_IdleWakeUps")[0]
editor = load("editor.json")
def editor_median(prefix, figure):
    return statistics.median(b[figure] for b in runs(editor, prefix))
repaint, replay = editor_median("BM_EditorFullRepaint", "real_time"), editor_median("BM_PlainReplay", "real_time")
repaint_cpu, replay_cpu = editor_median("BM_EditorFullRepaint", "cpu_time"), editor_median("BM_PlainReplay", "cpu_time")
paint, paint_cpu = editor_median("BM_RendererFullRepaint", "real_time"), editor_median("BM_RendererFullRepaint", "cpu_time")

cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                     capture_output=True, text=True).stdout.strip()
print(f"{time.strftime('%Y-%m-%d %H:%M %Z')}, {cpu}, {os.cpu_count()} cores, {platform.platform()}")
print(f"{'figure':<34}{'editor':>12}{'floor':>12}{'ratio':>10}  goal")
def row(name, editor, floor, ratio, goal):
    print(f"{name:<34}{editor:>12}{floor:>12}{ratio:>10}  {goal}")
row("start to first frame, wall", f"{pairs['editor_ms']:.0f} ms", f"{pairs['bare_ms']:.0f} ms",
    f"{pairs['wall_ratio']:.2f}x", "<= 1.3x")
row("start to first frame, CPU", f"{pairs['editor_cpu_ms']:.0f} ms", f"{pairs['bare_cpu_ms']:.0f} ms",
    f"{pairs['cpu_ratio']:.2f}x", "")
row("peak memory at first frame", f"{pairs['editor_peak_MiB']:.1f} MiB", f"{pairs['bare_peak_MiB']:.1f} MiB",
    f"+{pairs['peak_over_MiB']:.1f} MiB", "<= +12 MiB")
row("renderer frame, wall", f"{ours:.2f} ms", f"{plain:.2f} ms", f"{ours / plain:.2f}x", "<= 1.5x")
row("renderer frame, CPU", f"{ours_cpu:.2f} ms", f"{plain_cpu:.2f} ms", f"{ours_cpu / plain_cpu:.2f}x", "")
# The floor draws into an image: the goal is the editor's drawing of the same repaint into an image.
# Through the window GTK's draw dispatch, the copy to the window and a round trip to the X server add
# to it, which the floor has none of.
row("full repaint into an image, wall", f"{paint:.2f} ms", f"{replay:.2f} ms", f"{paint / replay:.2f}x", "<= 1.2x")
row("full repaint into an image, CPU", f"{paint_cpu:.2f} ms", f"{replay_cpu:.2f} ms",
    f"{paint_cpu / replay_cpu:.2f}x", "")
row("  through the window, wall", f"{repaint:.2f} ms", f"{replay:.2f} ms", f"{repaint / replay:.2f}x", "")
row("  through the window, CPU", f"{repaint_cpu:.2f} ms", f"{replay_cpu:.2f} ms",
    f"{repaint_cpu / replay_cpu:.2f}x", "")
row("idle wake-ups a second", f"{idle['editor_per_s']:.1f}", f"{idle['bare_per_s']:.1f}", "-", "no wake-up")
PY
