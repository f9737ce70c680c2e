#!/usr/bin/env python3
"""Turns the figures bench/run collected into Markdown tables, prints them, and writes them into
docs/performance.md, between its two marker comments, replacing what was there.

    report.py DIR PAGE

DIR holds, as bench/run leaves them, startup-PLATFORM.txt for the platforms xcb and offscreen
(one line per desktop setting and program); memory_minimal-PLATFORM.txt,
memory_start-PLATFORM.txt and memory_tour-PLATFORM.txt; runtime.json, screens.json and
text.txt (bench_text's lines).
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


PLATFORMS = [("xcb", "X display (Xvfb, Qt's X11 platform)"), ("offscreen", "offscreen")]
DESKTOPS = [("none", "no desktop set"), ("GNOME", "GNOME"), ("KDE", "KDE"), ("XFCE", "XFCE")]


def startup(folder, platform):
    """(desktop, program name) to (rounds, first paint in ms, peak resident set in KiB)."""
    out = {}
    with open(os.path.join(folder, f"startup-{platform}.txt")) as f:
        for line in f:
            fields = line.split()
            at = fields.index("rounds")
            desktop = fields[0].split("=", 1)[1] or "none"
            values = dict(zip(fields[at::2], fields[at + 1::2]))
            out[(desktop, os.path.basename(fields[at - 1]))] = (
                int(values["rounds"]), float(values["paint_ms"]), int(values["peak_kib"]))
    return out


def tables(folder):
    lines = []
    runs = {p: startup(folder, p) for p, _ in PLATFORMS}
    rounds = runs["xcb"][("none", "probe_ohmworks")][0]
    lines += [
        f"Start-up: from exec until the main menu is painted, and the peak resident set (VmHWM) "
        f"until then; the median of {rounds} runs each, every program under every desktop "
        f"setting of a display started in turn, round after round. Targets: "
        f"with no desktop set, within 1.10× of the bare Qt window in time and in memory; "
        f"with a desktop's settings, within 1.10× of the program's own figures with none.",
        "",
        "| Display | Desktop | Ohmworks | Bare Qt window, six buttons | Bare Xlib window | "
        "Against the Qt window | Against no desktop | Met |",
        "|---|---|---:|---:|---:|---:|---:|---|",
    ]
    for platform, shown in PLATFORMS:
        r = runs[platform]
        _, own_ms, own_kib = r[("none", "probe_ohmworks")]
        for desktop, desktop_shown in DESKTOPS:
            _, ms, kib = r[(desktop, "probe_ohmworks")]
            _, floor_ms, floor_kib = r[(desktop, "probe_minimal")]
            xlib = r.get((desktop, "probe_xlib"))
            xlib_cell = f"{xlib[1]:.1f} ms, {mib(xlib[2])}" if xlib else "—"
            if desktop == "none":
                ok = ms / floor_ms <= 1.10 and kib / floor_kib <= 1.10
                against_own = "—"
            else:
                ok = ms / own_ms <= 1.10 and kib / own_kib <= 1.10
                against_own = f"{ms / own_ms:.2f}×, {kib / own_kib:.2f}×"
            lines.append(
                f"| {shown} | {desktop_shown} | {ms:.1f} ms, {mib(kib)} | "
                f"{floor_ms:.1f} ms, {mib(floor_kib)} | {xlib_cell} | "
                f"{ms / floor_ms:.2f}×, {kib / floor_kib:.2f}× | {against_own} | {met(ok)} |")
    lines.append("")

    lines += [
        "| Resident set (VmRSS), median of 5 | Display | Ohmworks | Bare Qt window | Ratio |",
        "|---|---|---:|---:|---:|",
    ]
    for platform, shown in PLATFORMS:
        rss_min, hwm_min, _ = memory(os.path.join(folder, f"memory_minimal-{platform}.txt"))
        rss_start, _, _ = memory(os.path.join(folder, f"memory_start-{platform}.txt"))
        rss_tour, hwm_tour, _ = memory(os.path.join(folder, f"memory_tour-{platform}.txt"))
        lines += [
            f"| Once the main menu is painted | {shown} | {mib(rss_start)} | {mib(rss_min)} | "
            f"{rss_start / rss_min:.2f}× |",
            f"| After a tour of all twelve screens, a Calculate on each calculator | {shown} | "
            f"{mib(rss_tour)} | {mib(rss_min)} | {rss_tour / rss_min:.2f}× |",
            f"| Peak (VmHWM) over that tour | {shown} | {mib(hwm_tour)} | {mib(hwm_min)} | "
            f"{hwm_tour / hwm_min:.2f}× |",
        ]
    lines.append("")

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
    first = screens.get("firstPictureInProcess/frmMonoTimer/iterations:1")
    if first is not None:
        lines.append(
            f"The first screen with a diagram that a process shows after the main menu "
            f"(`frmMonoTimer`), with all that is done for the first time there: "
            f"{first / 1e6:.2f} ms, "
            + ("within a frame." if first / 1e3 <= FRAME_US else "**longer than a frame**."))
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
    lines += [""] + text_table(os.path.join(folder, "text.txt"))
    return lines


def text_table(path):
    """Long texts in a box: the program's field and Qt's QLineEdit, case by case."""
    cases, order = {}, []
    for line in open(path):
        f = line.split()
        if len(f) < 4:
            continue
        field, kind, size = f[0], f[1], int(f[2])
        if (kind, size) not in order:
            order.append((kind, size))
        cases[(field, kind, size)] = None if f[3] == "skipped" else dict(zip(f[3::2], map(float, f[4::2])))

    def cell(c):
        if c is None:
            return "not run: Qt lays the whole text out again at every key"
        return f"{c['paste_ms']:.2f} / {c['key_ms']:.2f} / {c['calculate_ms']:.2f} ms"

    def size_name(size):
        return f"{size >> 20} MB" if size >= 1 << 20 else f"{size >> 10} kB"

    lines = [
        "Long texts in a box: a paste into it, the key typed after it, and a Calculate that reads "
        "it, each from the key to the box repainted (median of 3). Targets: a key within a frame "
        "(16.7 ms), a paste or a Calculate within 0.1 s.",
        "",
        "| Text | Ohmworks' box (`shell::TextField`): paste / key / Calculate | Qt's QLineEdit: paste / key / Calculate | Met |",
        "|---|---:|---:|---|",
    ]
    for kind, size in order:
        ours = cases.get(("TextField", kind, size))
        qt = cases.get(("QLineEdit", kind, size))
        ok = ours is not None and ours["key_ms"] <= FRAME_US / 1e3 \
            and ours["paste_ms"] <= 100 and ours["calculate_ms"] <= 100
        what = "digits" if kind == "digits" else "mixed scripts"
        lines.append(f"| {size_name(size)} of {what} | {cell(ours)} | {cell(qt)} | {met(ok)} |")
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
