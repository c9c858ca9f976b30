#!/usr/bin/env python3
"""Prints the figures of tools/bench.sh as one Markdown table, both engines side by side.

    bench-table.py RESULTS_DIR BENCH...

Each row is one benchmark case: its time per iteration on SQLite and on PostgreSQL, and, where the
case is timed against bare statements, the bare time and the ratio beside it (of the means, and of
the medians where the case gives them).
"""
import json
import os
import sys


def load(path):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except ValueError:  # a run cut short leaves its file unfinished
            return {}
    rows = {}
    for b in data.get("benchmarks", []):
        rows[b["run_name"] if "run_name" in b else b["name"]] = b
    return rows


def ms(b):
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * unit


def cell(b):
    if b is None:
        return "—", "—"
    if b.get("error_occurred"):
        return "error: " + b.get("error_message", ""), "—"
    time = f"{ms(b):.2f} ms"
    bare = b.get("bare_ms", b.get("bare_tx_ms"))
    ratio = b.get("ratio")
    extra = []
    if bare is not None:
        extra.append(f"bare {bare:.2f} ms")
    if ratio is not None:
        extra.append(f"ratio {ratio:.2f}")
    if "ratio_median" in b:  # a few slow rounds pull a mean up: the medians' ratio beside it
        extra.append(f"median ratio {b['ratio_median']:.2f}")
    if "tx_ratio" in b:
        extra.append(f"bare tx {b['bare_tx_ms']:.2f} ms, ratio {b['tx_ratio']:.2f}")
    return time, "; ".join(extra) or "—"


def main():
    folder, benches = sys.argv[1], sys.argv[2:]
    print("| benchmark | SQLite | SQLite against bare | PostgreSQL | PostgreSQL against bare |")
    print("|---|---|---|---|---|")
    for bench in benches:
        lite = load(os.path.join(folder, f"{bench}-sqlite.json"))
        pg = load(os.path.join(folder, f"{bench}-pgsql.json"))
        for name in list(dict.fromkeys(list(lite) + list(pg))):
            a = cell(lite.get(name))
            b = cell(pg.get(name))
            shown = "/".join(p for p in name.split("/")
                             if not p.startswith("iterations:") and p not in ("manual_time", "real_time"))
            print(f"| {bench}: {shown} | {a[0]} | {a[1]} | {b[0]} | {b[1]} |")


if __name__ == "__main__":
    main()
