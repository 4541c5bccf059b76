#!/usr/bin/env python3
"""Alters a sample Access file in small ways and runs the old-file reader on each, within the
program's limits, to find samples that crash it, hang it or make it swell. Prints one line of
tests/import/corpus.txt for each found. The same seed alters the same bytes, so a run can be
repeated.

    findfaults.py READER SAMPLE [--tries N] [--seed S] [--seconds T]
"""
import argparse
import os
import random
import resource
import subprocess
import tempfile

PAGE = 4096  # Jet 4 (Access 2000 and later); Jet 3 files use 2048
MEMORY = 2 << 30  # the program's limit on the reader's address space


def alterations(data, rng):
    """Either the length of a table's first property record (kept in the catalog, read for
    every table) or a few bytes in the header of a table definition or data page: the counts,
    lengths and page numbers the reader follows."""
    properties = [at for at in range(len(data) - 8) if data[at:at + 4] in (b'MR2\0', b'KKD\0')]
    if properties and rng.random() < 0.5:
        at = rng.choice(properties) + 4
        length = rng.choice([0, 0x7FFFFFFF, rng.randrange(1 << 32)])
        return {at + i: (length >> (8 * i)) & 0xFF for i in range(4)}
    page_size = PAGE if data[0x14] else 2048
    pages = [p for p in range(1, len(data) // page_size) if data[p * page_size] in (1, 2)]
    page = rng.choice(pages) * page_size
    changes = {}
    for _ in range(rng.randint(1, 3)):
        at = page + rng.randrange(4, 64)
        changes[at] = rng.choice([0x00, 0x01, 0x7F, 0x80, 0xFF, rng.randrange(256)])
    return changes


def run(reader, path, seconds):
    """'crash', 'hang', 'swell' or None, as the program would see the reader end."""

    def limits():
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY, MEMORY))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))

    target = path + '.new'
    try:
        done = subprocess.run([reader, path, target], preexec_fn=limits, capture_output=True,
                              timeout=seconds,
                              env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    except subprocess.TimeoutExpired:
        return 'hang'
    finally:
        if os.path.exists(target):
            os.remove(target)
    if done.returncode in (0, 1):
        return None
    said = done.stderr.decode(errors='replace').lower()
    return 'swell' if 'alloc' in said or 'memory' in said else 'crash'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('reader')
    parser.add_argument('sample')
    parser.add_argument('--tries', type=int, default=500)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--seconds', type=float, default=10)
    args = parser.parse_args()
    original = open(args.sample, 'rb').read()
    rng = random.Random(args.seed)
    name = os.path.splitext(os.path.basename(args.sample))[0]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'old.mdb')
        for attempt in range(args.tries):
            changes = alterations(original, rng)
            data = bytearray(original)
            for at, byte in changes.items():
                data[at] = byte
            with open(path, 'wb') as altered:
                altered.write(data)
            kind = run(args.reader, path, args.seconds)
            if kind:
                bytes_changed = ' '.join(f'{at:x}:{byte:02x}' for at, byte in sorted(changes.items()))
                print(f'{kind} {name}-{args.seed}-{attempt} {os.path.basename(args.sample)} '
                      f'{bytes_changed}', flush=True)


if __name__ == '__main__':
    main()
