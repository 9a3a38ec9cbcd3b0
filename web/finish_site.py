#!/usr/bin/env python3
"""finish_site.py SITE WEB_SOURCE [BROTLI]: completes the linked site.

Copies the manifest and the icon beside the page, writes the service worker
with the build's version (a hash of the site's content) and its list of
files, and puts a gzip copy (and a brotli one where BROTLI names the tool)
beside every file for servers that send them precompressed.
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PAGE_FILES = ["index.html", "index.js", "index.wasm", "index.data"]
EXTRAS = ["manifest.webmanifest", "icon.svg"]


def main():
    site, web = sys.argv[1], sys.argv[2]
    brotli = sys.argv[3] if len(sys.argv) > 3 else ""
    for name in EXTRAS:
        shutil.copyfile(os.path.join(web, name), os.path.join(site, name))
    files = PAGE_FILES + EXTRAS
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]
    with open(os.path.join(web, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(version))
    worker = worker.replace("['@FILES@']", json.dumps(["./"] + files))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    for name in files + ["sw.js"]:
        path = os.path.join(site, name)
        for old in (path + ".gz", path + ".br"):
            if os.path.exists(old):
                os.remove(old)
        with open(path, "rb") as f:
            raw = f.read()
        with open(path + ".gz", "wb") as f:
            f.write(gzip.compress(raw, compresslevel=9, mtime=0))
        if brotli:
            subprocess.run([brotli, "--best", "--force", "--keep", "-o", path + ".br", path], check=True)
    print("site version " + version)


if __name__ == "__main__":
    main()
