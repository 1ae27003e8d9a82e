#!/usr/bin/env python3
"""Measures the paged engine against Apache FOP on Debian's fop-doc example documents.

usage: python3 tools/fidelity_table.py [--refs DIR] [--out DIR] [GROUP ...]

GROUPs are folders of fop-doc's examples/fo (default: basic pagination keeps_and_breaks). The last
column names the features of later layout work a document uses (tables, lists, footnotes, ...); the
first summary row covers the documents that use none of them.
For each document it makes FOP's PDF (once, cached in --refs; needs `fop`), lorp's PDF through
lorp.Formatter(layout="paged"), compares them with fidelity.py (in the shared folder beside the repository,
../shared/tools) and prints a Markdown table. Run it from a build whose module is importable
(PYTHONPATH=build/python). Documents FOP cannot format are skipped and named.
"""
import argparse
import json
import os
import re
import subprocess
import sys

EXAMPLES = '/usr/share/doc/fop/examples/fo'
HERE = os.path.dirname(os.path.abspath(__file__))
FIDELITY = os.path.join(HERE, '..', '..', 'shared', 'tools', 'fidelity.py')


# Features the paged engine lays out in its later parts, found in a document's text; a document using
# none of them is in the first part's scope and counts in its own summary row.
LATER_FEATURES = [
    ('tables', r'<fo:table[\s>]'),
    ('lists', r'<fo:list-block[\s>]'),
    ('footnotes', r'<fo:footnote[\s>]'),
    ('floats', r'<fo:float[\s>]'),
    ('markers', r'<fo:(retrieve-)?marker[\s>]'),
    ('columns', r'column-count="\s*[2-9]'),
    ('rotation', r'reference-orientation="\s*-?[1-9]'),
    ('positioning', r'absolute-position="\s*(absolute|fixed)'),
    ('right-to-left', r'writing-mode="\s*rl'),
    ('foreign objects', r'<fo:instream-foreign-object[\s>]|\.svg["\')]'),
]


def later_features(fo):
    with open(fo, encoding='utf-8', errors='replace') as f:
        text = f.read()
    return [name for name, pattern in LATER_FEATURES if re.search(pattern, text)]


def summary(label, measured):
    if not measured:
        return
    same = sum(1 for r in measured if r['pages_ref'] == r['pages_cand'])
    mean = lambda key: sum(r[key] for r in measured) / len(measured)
    print(f"| **{label} ({len(measured)})** | same count: {same} | {mean('word_recall'):.3f} | "
          f"{mean('line_break_f1'):.3f} | {mean('page_break_f1'):.3f} | |")


def fop_pdf(fo, ref):
    if not os.path.exists(ref):
        os.makedirs(os.path.dirname(ref), exist_ok=True)
        done = subprocess.run(['fop', '-q', '-fo', fo, '-pdf', ref], capture_output=True, timeout=300)
        if done.returncode != 0 and os.path.exists(ref):
            os.remove(ref)
    return os.path.exists(ref)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--refs', default='/tmp/lorp-fidelity/fop')
    parser.add_argument('--out', default='/tmp/lorp-fidelity/lorp')
    parser.add_argument('groups', nargs='*', default=['basic', 'pagination', 'keeps_and_breaks'])
    args = parser.parse_args()
    import lorp

    rows = []
    for group in args.groups:
        folder = os.path.join(EXAMPLES, group)
        for name in sorted(os.listdir(folder)):
            if not name.endswith('.fo'):
                continue
            fo = os.path.join(folder, name)
            stem = os.path.join(group, name[:-3])
            ref = os.path.join(args.refs, stem + '.pdf')
            if not fop_pdf(fo, ref):
                print(f'skipped {stem}: FOP made no PDF', file=sys.stderr)
                continue
            features = later_features(fo)
            ours = os.path.join(args.out, stem + '.pdf')
            os.makedirs(os.path.dirname(ours), exist_ok=True)
            try:
                # The examples share one graphics folder beside the groups and
                # name it "../graphics/"; the formatter reads nothing outside its
                # base folder, so the examples' folder is the base and the
                # references are read from it.
                formatter = lorp.Formatter(layout='paged', base_dir=EXAMPLES)
                with open(fo, 'rb') as f:
                    pdf = formatter.pdf(f.read().replace(b'"../graphics/', b'"graphics/'))
                with open(ours, 'wb') as f:
                    f.write(pdf)
            except Exception as error:  # a failing document is a row, not the end of the run
                rows.append((stem, None, str(error), features))
                continue
            out = subprocess.run([sys.executable, FIDELITY, ref, ours, '--json'],
                                 capture_output=True, text=True, check=True).stdout
            rows.append((stem, json.loads(out), None, features))

    print('| document | pages FOP / lorp | word recall | line-break F1 | page-break F1 | also uses |')
    print('|---|---|---|---|---|---|')
    for stem, res, error, features in rows:
        uses = ', '.join(features)
        if res is None:
            print(f'| {stem} | failed: {error} | | | | {uses} |')
            continue
        print(f"| {stem} | {res['pages_ref']} / {res['pages_cand']} | {res['word_recall']:.3f} | "
              f"{res['line_break_f1']:.3f} | {res['page_break_f1']:.3f} | {uses} |")
    summary('blocks, inlines and pages only', [res for _, res, _, f in rows if res is not None and not f])
    summary('all', [res for _, res, _, _ in rows if res is not None])


if __name__ == '__main__':
    main()
