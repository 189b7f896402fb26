#!/usr/bin/env python3
"""Rewrites every .json file under the given folders without indentation or
spaces: the same document (key order, numbers and text kept), half the bytes.
Run on the installed copy of the hand-written content; the sources stay as
they are, for people to read. A file that does not parse is left alone."""
import json
import os
import sys

saved = 0
for top in sys.argv[1:]:
    for folder, _, files in os.walk(top):
        for name in files:
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                text = f.read()
            try:
                doc = json.loads(text)
                small = json.dumps(doc, ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode("utf-8")
            except ValueError:
                continue
            if len(small) >= len(text):
                continue
            part = path + ".part"
            with open(part, "wb") as f:
                f.write(small)
            os.replace(part, path)
            saved += len(text) - len(small)
print(f"minify_json: {saved / 1e6:.2f} MB saved")
