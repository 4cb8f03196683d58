"""Runs two commands alternately, so that both see the same machine, and prints their medians
and the ratio of the second to the first against a goal.

Usage: compare_runs.py RUNS GOAL NAME_A COUNT_A ARG... NAME_B ARG...
(COUNT_A is the number of arguments of the first command.)
"""
import os
import statistics
import sys
import time


def run_ms(command, devnull):
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}")
    return elapsed


def main(argv):
    runs, goal = int(argv[1]), float(argv[2])
    name_a, count_a = argv[3], int(argv[4])
    command_a = argv[5:5 + count_a]
    name_b, command_b = argv[5 + count_a], argv[6 + count_a:]
    commands = {name_a: command_a, name_b: command_b}
    devnull = os.open(os.devnull, os.O_WRONLY)
    for _ in range(3):  # warm the file cache
        for command in commands.values():
            run_ms(command, devnull)
    times = {name: [] for name in commands}
    for _ in range(runs):
        for name, command in commands.items():
            times[name].append(run_ms(command, devnull))
    median = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f"{name:16} median {median[name]:7.2f} ms "
              f"(min {min(values):.2f}, max {max(values):.2f}, {runs} runs)")
    ratio = median[name_b] / median[name_a]
    verdict = "met" if ratio <= goal else "MISSED"
    print(f"ratio {name_b} / {name_a}: {ratio:.2f} (goal <= {goal:.2f}): {verdict}")


if __name__ == "__main__":
    main(sys.argv)
