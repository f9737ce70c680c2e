#!/usr/bin/env python3
"""Turns the figures bench/run collected into Markdown tables, prints them, and writes them into
the README's performance section, between its two marker comments, replacing what was there.

    report.py DIR README

DIR holds startup.txt, memory_minimal.txt, memory_start.txt, memory_tour.txt, runtime.json and
screens.json, as bench/run leaves them.
"""
import json
import os
import re
import statistics
import sys

BEGIN = "<!-- bench/run writes the tables below; do not edit them by hand -->"
END = "<!-- end of the tables bench/run writes -->"
FRAME_US = 1e6 / 60  # one frame at 60 Hz

SCREENS = ["frmMainMenu", "frmFuture", "frmResistorMenu", "frmOpampMenu", "frmTimerMenu",
           "frmOhms", "frmResistorColor", "frmResistorValue", "frmOpamp", "frmOpamp1",
           "frmMonoTimer", "frmAstableTimer"]


def words(path):
    with open(path) as f:
        return f.read().split()


def memory(path):
    """Median VmRSS and VmHWM in KiB over the runs in the file."""
    now, peak = [], []
    with open(path) as f:
        for line in f:
            fields = line.split()
            values = dict(zip(fields[fields.index("VmRSS"):][::2],
                              fields[fields.index("VmRSS"):][1::2]))
            now.append(int(values["VmRSS"]))
            peak.append(int(values["VmHWM"]))
    return statistics.median(now), statistics.median(peak), len(now)


def benchmarks(path):
    """Benchmark name to real time per iteration in nanoseconds."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            out[b["name"]] = b["real_time"] * scale[b["time_unit"]]
    return out


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def met(ok):
    return "yes" if ok else "**no**"


def tables(folder):
    lines = []
    s = words(os.path.join(folder, "startup.txt"))
    fields = dict(zip(s[1::2], s[2::2]))
    rounds = int(fields["rounds"])
    ours, floor = float(fields["ohmworks_ms"]), float(fields["minimal_ms"])
    ratio = ours / floor
    rss_min, hwm_min, runs = memory(os.path.join(folder, "memory_minimal.txt"))
    rss_start, hwm_start, _ = memory(os.path.join(folder, "memory_start.txt"))
    rss_tour, hwm_tour, _ = memory(os.path.join(folder, "memory_tour.txt"))

    lines += [
        "| Measure | Ohmworks | Minimal Qt Widgets program | Ratio | Target | Met |",
        "|---|---:|---:|---:|---|---|",
        f"| Start-up: exec until the main menu is painted (median of {rounds} runs each, "
        f"alternating) | {ours:.1f} ms | {floor:.1f} ms | {ratio:.2f}× | ≤ 1.15× | "
        f"{met(ratio <= 1.15)} |",
        f"| Resident set (VmRSS) after a tour of all twelve screens, against the minimal "
        f"program's once painted (median of {runs}) | {mib(rss_tour)} | {mib(rss_min)} | "
        f"{rss_tour / rss_min:.2f}× | ≤ 1.25× | {met(rss_tour / rss_min <= 1.25)} |",
        f"| Peak resident set (VmHWM) over the same | {mib(hwm_tour)} | {mib(hwm_min)} | "
        f"{hwm_tour / hwm_min:.2f}× | | |",
        f"| Resident set once the main menu is painted | {mib(rss_start)} | {mib(rss_min)} | "
        f"{rss_start / rss_min:.2f}× | | |",
        "",
    ]

    screens = benchmarks(os.path.join(folder, "screens.json"))
    lines += [
        "| Screen | Build from its table | First build, show and paint | Step back to it, "
        "painted | Calculate, click to repainted result | Shown within a frame (16.7 ms) |",
        "|---|---:|---:|---:|---:|---|",
    ]
    for name in SCREENS:
        build = screens.get(f"buildScreen/{name}")
        first = screens.get(f"firstShowAndPaint/{name}")
        back = screens.get(f"navigationBack/{name}")
        calc = screens.get(f"calculate/{name}")
        within = all(t is not None and t / 1e3 <= FRAME_US for t in (first, back))
        lines.append(
            f"| `{name}` | {build / 1e3:.0f} µs | {first / 1e6:.2f} ms | {back / 1e6:.2f} ms | "
            + (f"{calc / 1e3:.0f} µs" if calc is not None else "—")
            + f" | {met(within)} |")
    lines.append("")

    runtime = benchmarks(os.path.join(folder, "runtime.json"))
    lines += [
        "| Numbers and their format | Ohmworks, ns per call | C library, ns per call | Ratio |",
        "|---|---:|---:|---:|",
    ]
    for case in ["short", "exponent", "negative_fraction", "digits20"]:
        a, b = runtime[f"BM_toNumber/{case}"], runtime[f"BM_strtod/{case}"]
        lines.append(f"| `rt::toNumber` against `std::strtod`, {case.replace('_', ' ')} | "
                     f"{a:.1f} | {b:.1f} | {a / b:.2f}× |")
    for case in ["1234.5", "0.000123", "9.995e3", "1e300"]:
        a, b = runtime[f"BM_scientific/{case}"], runtime[f"BM_snprintf/{case}"]
        lines.append(f"| `rt::scientific` against `snprintf(\"%.2E\")`, {case} | "
                     f"{a:.1f} | {b:.1f} | {a / b:.2f}× |")
    mega = runtime["BM_toNumber_megabyte"]
    lines.append(f"| `rt::toNumber` of a one-megabyte text of digits and blanks | "
                 f"{mega / 1e6:.2f} ms ({(1 << 20) / (mega / 1e9) / 1e6:.0f} MB/s) | | |")
    return lines


def main():
    folder, readme = sys.argv[1], sys.argv[2]
    body = "\n".join(tables(folder))
    print(body)
    with open(readme) as f:
        text = f.read()
    block = f"{BEGIN}\n\n{body}\n\n{END}"
    pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
    if not pattern.search(text):
        sys.exit(f"{readme} has no performance tables to replace (marker comments missing)")
    with open(readme, "w") as f:
        f.write(pattern.sub(lambda _: block, text))


if __name__ == "__main__":
    main()
