#!/usr/bin/env python3
"""Start-up cost against a floor, in paired runs.

Runs the floor program and each probe in turn, N rounds (the order inside a round rotates),
and takes each process's CPU time (user + system) and peak memory (maxrss) from wait4. For
every probe it prints the median and spread of its own figures and of the per-round ratio to
the floor's run of the same round.

    bench/startup_ratios.py [-n 25] FLOOR -- PROBE... [-- PROBE...]

Example, on the data of make_startup_data:
    bench/startup_ratios.py build/bench/text_window_probe \\
        -- build/bench/startup_probe /tmp/data -- build/bench/startup_probe /tmp/data --done

Run it under `taskset -c 1` on a machine of few cores: with every process on one core the
per-round ratios spread far less (on a 2-core machine, a quartile range of 0.06 against 0.15).
"""
import os
import statistics
import subprocess
import sys


def run(command):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with {process.returncode}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0


def spread(values):
    quartiles = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return f"median {statistics.median(values):.3f}  IQR {quartiles[0]:.3f}-{quartiles[2]:.3f}  " \
           f"min {min(values):.3f}  max {max(values):.3f}"


def main(arguments):
    rounds = 25
    if arguments[:1] == ["-n"]:
        rounds = int(arguments[1])
        arguments = arguments[2:]
    commands, current = [], []
    for argument in arguments:
        if argument == "--":
            commands.append(current)
            current = []
        else:
            current.append(argument)
    commands.append(current)
    if len(commands) < 2 or not all(commands):
        sys.exit(__doc__)
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

    for command in commands:  # warm the file cache
        run(command)
    cpu = [[] for _ in commands]
    rss = [[] for _ in commands]
    for round_ in range(rounds):
        shift = round_ % len(commands)
        for index in list(range(len(commands)))[shift:] + list(range(len(commands)))[:shift]:
            seconds, mebibytes = run(commands[index])
            cpu[index].append(seconds)
            rss[index].append(mebibytes)

    print(f"{rounds} rounds; CPU time in seconds (user+sys), peak memory in MiB (maxrss)")
    print(f"floor: {' '.join(commands[0])}")
    print(f"  cpu {spread(cpu[0])}")
    print(f"  rss {spread(rss[0])}")
    for index in range(1, len(commands)):
        print(f"probe: {' '.join(commands[index])}")
        print(f"  cpu {spread(cpu[index])}")
        print(f"  rss {spread(rss[index])}")
        print(f"  cpu ratio {spread([a / b for a, b in zip(cpu[index], cpu[0])])}")
        print(f"  rss ratio {spread([a / b for a, b in zip(rss[index], rss[0])])}")


if __name__ == "__main__":
    main(sys.argv[1:])
