#!/usr/bin/env bash
# Runs the benchmarks of each concern (three repetitions, medians) and writes their tables into
# docs/performance.md between its "<!-- perf:CONCERN -->" and "<!-- /perf:CONCERN -->" lines, so the
# figures there are always a run of the code as it is. Needs the ci build and a display for the window
# benchmarks (run it under xvfb-run -a -s "-screen 0 1280x720x24").
# Usage: perf_tables.sh [CONCERN...]   (default: every concern)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/ci/bench
doc=docs/performance.md

# concern: binary and filter, one pair a line; "report" names a measuring program of our own (not Google
# Benchmark), whose printed report goes under the table as it is
declare -A runs=(
  [engine]="core/bench_core OverPlain
frame/bench_frame .
ui/bench_ui .
audio/bench_audio ."
  [gameplay]="gameplay/bench_gameplay ."
  [prefs]="prefs/bench_prefs ."
  [vehicle]="vehicle/bench_vehicle_model .
physics/bench_physics ."
  [render]="render/bench_render .
render/bench_render_dressed report"
  [start]="start/bench_start ."
  [services]="remoteconfig/bench_remoteconfig ."
)

# One markdown table from Google Benchmark's CSV: the median of each benchmark, its times, its counters.
table() {
  awk -F, '
    /^name,/ { for (i = 1; i <= NF; ++i) { column[i] = $i; gsub(/"/, "", column[i]) } columns = NF; next }
    $1 !~ /_median"$/ { next }
    {
      name = $1; gsub(/"|_median$/, "", name); sub(/_median$/, "", name)
      counters = ""
      for (i = 11; i <= columns; ++i)
        if ($i != "") counters = counters (counters == "" ? "" : ", ") column[i] " " sprintf("%.4g", $i)
      printf "| `%s` | %s | %s | %s |\n", name, shown($3, $5), shown($4, $5), counters
    }
    function shown(value, unit,    ns) {
      ns = value * (unit == "s" ? 1e9 : unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1)
      if (ns >= 1e9) return sprintf("%.3g s", ns / 1e9)
      if (ns >= 1e6) return sprintf("%.3g ms", ns / 1e6)
      if (ns >= 1e3) return sprintf("%.3g µs", ns / 1e3)
      return sprintf("%.3g ns", ns)
    }'
}

run_concern() {
  local concern=$1
  echo "| benchmark | wall time | processor time | counters |"
  echo "|---|---|---|---|"
  local reports=""
  while read -r binary filter; do
    [ -x "$bench/$binary" ] || { echo "missing $bench/$binary: build the ci preset first" >&2; exit 1; }
    if [ "$filter" = report ]; then
      reports+=$'\n```text\n'"$("$bench/$binary" 2>/dev/null)"$'\n```'
      continue
    fi
    # One benchmark a run: the CSV reporter takes only runs that share their counters.
    "$bench/$binary" --benchmark_filter="$filter" --benchmark_list_tests 2>/dev/null |
      while read -r name; do
        "$bench/$binary" --benchmark_filter="^$(sed 's/[][\\.^$*+?(){}|]/\\&/g' <<<"$name")\$" \
          --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | table
      done
  done <<<"${runs[$concern]}"
  [ -z "$reports" ] || echo "$reports"
}

concerns=("$@")
[ ${#concerns[@]} -gt 0 ] || concerns=(engine gameplay prefs vehicle render start services)
for concern in "${concerns[@]}"; do
  [ -n "${runs[$concern]:-}" ] || { echo "no concern '$concern'" >&2; exit 2; }
  rows=$(run_concern "$concern")
  grep -qxF "<!-- perf:$concern -->" "$doc" || { echo "$doc has no <!-- perf:$concern --> block" >&2; exit 1; }
  ROWS="$rows" awk -v concern="$concern" '
    $0 == "<!-- perf:" concern " -->" { print; print ENVIRON["ROWS"]; skip = 1; next }
    $0 == "<!-- /perf:" concern " -->" { skip = 0 }
    !skip { print }' "$doc" >"$doc.new"
  mv "$doc.new" "$doc"
  echo "$concern: $(grep -c '^| `' <<<"$rows") benchmarks written into $doc"
done
