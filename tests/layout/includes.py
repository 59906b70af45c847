#!/usr/bin/env python3
"""The include rules of the source tree.

common/ is in folders that each use only the folders below them
(base < host < dos < scoring < page), with no include cycle; POSIX and Windows
headers stand in common/host/ only; extract and mergeboards use no scoring or
page code, addscore no page code (its --compute scores by the laws of scoring/). Prints every breach and exits 1, or prints the graph's
size and exits 0.
"""
import re
import sys
from pathlib import Path

LAYERS = ["base", "host", "dos", "scoring", "page"]
PROGRAMS = {"results": "page", "impscore": "page", "clublisting": "page",
            "extract": "dos", "addscore": "scoring", "mergeboards": "dos"}
HOST_HEADERS = re.compile(
    r"^(unistd|fcntl|dirent|termios|poll|pwd|signal|io|conio|direct|windows|winbase|"
    r"shlobj|share|process|sys/.*|arpa/.*|netinet/.*)\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def main(root):
    breaches = []
    graph = {}
    for path in sorted(root.glob("common/**/*")) + sorted(
            p for name in PROGRAMS for p in (root / name).glob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        parts = rel.split("/")
        if parts[0] == "common":
            rank = LAYERS.index(parts[1]) if parts[1] in LAYERS else None
            if rank is None:
                breaches.append(f"{rel}: not in a folder of common/ ({', '.join(LAYERS)})")
                continue
            where = parts[1]
        else:
            where = parts[0]
            rank = LAYERS.index(PROGRAMS[where])
        graph[rel] = []
        for kind, name in INCLUDE.findall(path.read_text(errors="replace")):
            if kind == "<":
                if HOST_HEADERS.match(name) and where != "host":
                    breaches.append(f"{rel}: host header <{name}> outside common/host/")
                continue
            target = name.split("/")
            if target[0] == "common" and len(target) > 2 and target[1] in LAYERS:
                if LAYERS.index(target[1]) > rank:
                    breaches.append(f"{rel}: includes {name}, above {where}/")
            if (root / name).exists():
                graph[rel].append(name)
    breaches += cycles(graph)
    for line in breaches:
        print(line)
    edges = sum(len(v) for v in graph.values())
    print(f"{len(graph)} files, {edges} includes, {len(breaches)} breaches")
    return 1 if breaches else 0


def cycles(graph):
    found, state = [], {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                found.append("include cycle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in graph:
        if node not in state:
            visit(node, [node])
    return found


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
