"""argparse on the bench workload: the same options, conversions, accepted values, required
option and comma lists. Prints the line of bench/common/bench.h, with the same checksum."""
import argparse
import os
import struct
import sys
import time

FNV_OFFSET = 1469598103934665603
FNV_PRIME = 1099511628211
MASK = (1 << 64) - 1


def fnv(h, data):
    for b in data:
        h = ((h ^ b) * FNV_PRIME) & MASK
    return h


def i64(h, v):
    return fnv(h, struct.pack("<q", v))


def f64(h, v):
    return fnv(h, struct.pack("<d", v))


def text(h, s):
    if s is None:
        return fnv(h, b"\xff")
    return fnv(h, s.encode() + b"\0")


def checksum(a):
    h = FNV_OFFSET
    h = i64(h, int(a.verbose))
    h = i64(h, int(a.quiet))
    for value, put in ((a.count, i64), (a.size, i64), (a.ratio, f64)):
        h = i64(h, int(value is not None))
        if value is not None:
            h = put(h, value)
    h = text(h, a.name)
    h = text(h, a.output)
    h = i64(h, MODES.index(a.mode))
    search = a.search or []
    h = i64(h, len(search))
    for s in search:
        h = text(h, s)
    level = a.level or []
    h = i64(h, len(level))
    for v in level:
        h = i64(h, v)
    h = i64(h, a.jobs)
    h = text(h, a.tag)
    h = i64(h, int(a.dry_run))
    h = i64(h, int(a.debug))
    for value, put in ((a.timeout, f64), (a.retries, i64)):
        h = i64(h, int(value is not None))
        if value is not None:
            h = put(h, value)
    h = text(h, a.prefix)
    h = text(h, a.user)
    h = i64(h, int(a.offset is not None))
    if a.offset is not None:
        h = i64(h, a.offset)
    h = text(h, a.color)
    return h


MODES = ["fast", "slow", "balanced"]


def comma_texts(s):
    values = s.split(",")
    if len(values) > 1 and values[-1] == "":
        values.pop()  # a trailing comma adds no value
    return values


def comma_ints(s):
    return [int(v) for v in comma_texts(s)]


def make_parser():
    p = argparse.ArgumentParser(prog="bench", description="Parses a fixed workload of options.")
    p.add_argument("-V", "--version", action="version", version="bench 1.0")
    p.add_argument("-v", "--verbose", action="store_true", help="report what is done")
    p.add_argument("-q", "--quiet", action="store_true", help="say nothing")
    p.add_argument("-c", "--count", type=int, help="how many items")
    p.add_argument("-s", "--size", type=int, help="size in bytes")
    p.add_argument("-r", "--ratio", type=float, help="compression ratio")
    p.add_argument("-n", "--name", help="name of the job")
    p.add_argument("-o", "--output", required=True, help="output file")
    p.add_argument("-m", "--mode", choices=MODES, default="balanced", help="how to work")
    p.add_argument("-I", "--search", type=comma_texts, action="extend", help="directories")
    p.add_argument("-L", "--level", type=comma_ints, action="extend", help="levels to enable")
    p.add_argument("-j", "--jobs", type=int, default=1, help="parallel jobs")
    p.add_argument("-t", "--tag", help="a label for the run")
    p.add_argument("--dry-run", action="store_true", help="do nothing")
    p.add_argument("--debug", action="store_true", help="print debugging output")
    p.add_argument("--timeout", type=float, help="seconds to wait")
    p.add_argument("--retries", type=int, help="how often to retry")
    p.add_argument("--prefix", help="install prefix")
    p.add_argument("--user", help="user to run as")
    p.add_argument("--offset", type=int, help="start offset")
    p.add_argument("--color", choices=["auto", "always", "never"], default="auto",
                   help="when to colour the output")
    return p


def measure(fn, budget):
    """Seconds per call of fn, over growing batches until one takes the budget."""
    batch = 1
    while True:
        t0 = time.process_time()
        for _ in range(batch):
            fn()
        t = time.process_time() - t0
        if t >= budget:
            return t / batch
        batch = int(batch * budget * 1.1 / t) + 1 if t > budget / 16 else batch * 2


def main():
    if len(sys.argv) != 3 or sys.argv[1] != "argv":
        sys.exit("usage: argparse_bench.py argv FILE")
    with open(sys.argv[2], encoding="utf-8") as f:
        args = f.read().split("\n")
    if args and args[-1] == "":
        args.pop()
    budget = float(os.environ.get("BENCH_BUDGET", "0.25") or 0.25)
    parser = make_parser()
    h = checksum(parser.parse_args(args))
    reuse = measure(lambda: parser.parse_args(args), budget)
    line = "checksum=%016x args=%d ns_per_parse=%.1f" % (h, len(args), reuse * 1e9)
    if os.environ.get("BENCH_SETUP") != "0":
        setup = measure(lambda: make_parser().parse_args(args), budget)
        line += " ns_per_parse_setup=%.1f" % (setup * 1e9)
    print(line)


if __name__ == "__main__":
    main()
