#!/usr/bin/python3
"""Runs a program with its standard output on a pipe whose reading end is closed already, with
SIGPIPE at its default as a shell leaves it, and prints its exit status (negative: the signal
that ended it) on the first line and its standard error after it.

Usage: closed_pipe.py PROGRAM ARGUMENT...
"""

import os
import subprocess
import sys

reading, writing = os.pipe()
os.close(reading)
# restore_signals gives the program SIGPIPE at its default, as a shell's pipeline does.
result = subprocess.run(sys.argv[1:], stdout=writing, stderr=subprocess.PIPE, check=False,
                        restore_signals=True, timeout=60)
os.close(writing)
print(result.returncode)
sys.stdout.write(result.stderr.decode("utf-8", "replace"))
