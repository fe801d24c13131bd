#!/usr/bin/env python3
"""Whole-process comparison: grivet-host opening a drawing and ending, against ezdxf reading it.

Both programs run in turn, A B A B ..., after one warm-up run each, and the ratio is taken pair
by pair so that the machine's drift during the run moves both alike. Wall time is a monotonic
clock around the child; CPU is the child's user plus system time as the kernel accounts for it.
Figures are medians, with the spread (min and max) beside them.

    bench/compare-ezdxf.py [--host build/ci/bin/grivet-host] [--pairs 10] [--python PYTHON] [DRAWING]

Without a DRAWING the 2.6 MB sample of the optional corpus (../shared/samples/dxf) is used; when
that is missing, or ezdxf is not installed (scripts/deps.sh installs it), the script says so and
ends with status 0 having measured nothing.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
SAMPLE = os.path.join(SOURCE, "..", "shared", "samples", "dxf", "large", "acadsharp__sample_AC1021_ascii.dxf")
EZDXF_READ = "import sys, ezdxf; ezdxf.readfile(sys.argv[1])"


def run(command, env):
    """Runs command with empty input and discarded output; (wall, cpu) seconds and its status."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_utime + usage.ru_stime, child.returncode


def spread(values, scale=1000.0, unit="ms"):
    return "%8.1f %s  (%.1f .. %.1f)" % (statistics.median(values) * scale, unit, min(values) * scale,
                                        max(values) * scale)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default=os.path.join(SOURCE, "build", "ci", "bin", "grivet-host"))
    parser.add_argument("--pairs", type=int, default=10)
    parser.add_argument("--python", help="the Python that has ezdxf (default: this one, else /usr/bin/python3)")
    parser.add_argument("drawing", nargs="?", default=SAMPLE)
    args = parser.parse_args()

    if not os.path.isfile(args.drawing):
        print("skipped: the drawing %s is not there (the optional corpus is missing)" % os.path.normpath(args.drawing))
        return 0
    if not os.access(args.host, os.X_OK):
        print("skipped: %s is not built (cmake --build --preset ci --target grivet-host)" % args.host)
        return 0
    # Debian's python3-ezdxf is the system Python's, which need not be the one running this.
    candidates = [args.python] if args.python else [sys.executable, "/usr/bin/python3"]
    python = next((p for p in candidates if os.access(p, os.X_OK) and subprocess.run(
        [p, "-c", "import ezdxf"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0), None)
    if python is None:
        print("skipped: ezdxf is not installed for %s (scripts/deps.sh installs python3-ezdxf)" % " or ".join(candidates))
        return 0

    with tempfile.TemporaryDirectory() as home:
        # A registry of its own, so that the person's settings are neither read nor written.
        env = dict(os.environ, CADHOST_REGISTRY=os.path.join(home, "registry.reg"))
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        host = [args.host, args.drawing]
        ezdxf = [python, "-c", EZDXF_READ, args.drawing]
        for command in (host, ezdxf):
            if run(command, env)[2] != 0:
                print("failed: %s ends with an error" % " ".join(command))
                return 1
        a, b = [], []
        for _ in range(args.pairs):
            a.append(run(host, env))
            b.append(run(ezdxf, env))

    print("drawing: %s (%.1f MB), %d pairs, medians (min .. max)" %
          (os.path.basename(args.drawing), os.path.getsize(args.drawing) / 1e6, args.pairs))
    print("%-28s wall %s   cpu %s" % ("grivet-host DRAWING", spread([r[0] for r in a]), spread([r[1] for r in a])))
    print("%-28s wall %s   cpu %s" % ("ezdxf.readfile(DRAWING)", spread([r[0] for r in b]), spread([r[1] for r in b])))
    wall = [y[0] / x[0] for x, y in zip(a, b)]
    cpu = [y[1] / x[1] if x[1] > 0 else float("inf") for x, y in zip(a, b)]
    print("%-28s wall %s   cpu %s" % ("ezdxf / grivet-host, pairs", spread(wall, 1, "x"), spread(cpu, 1, "x")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
