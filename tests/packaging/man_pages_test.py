#!/usr/bin/env python3
"""The manual pages say what the programs' --help says, and render without a warning.

For each program the page holds, in the section where a reader looks for it: every usage line of
--help (SYNOPSIS) and every entry of its command or option list (a command's or an option's text,
word for word, possibly followed by more). For mvlayout, the commands of the page's synopsis are
those of --help, and each command's exit statuses stand in --help and in EXIT STATUS alike.
Pages are rendered with man -l in the C locale; any warning fails.

    man_pages_test.py MAN_DIR MVLAYOUT MVLAYOUT_SHEET CUSTOM_MV_LAYOUT_TOOL
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def flat(text):
    return " ".join(text.split())


def render(page):
    """The page as man shows it, by section name, each section's text on one line."""
    env = dict(os.environ, LC_ALL="C", MANWIDTH="1000")
    run = subprocess.run(["man", "--warnings", "-l", page], env=env, capture_output=True, text=True)
    if run.returncode != 0 or run.stderr.strip() or not run.stdout.strip():
        fail(f"man -l {os.path.basename(page)} does not render cleanly: {run.stderr.strip()}")
    sections, name = {}, None
    for line in run.stdout.splitlines():
        if re.match(r"^[A-Z][A-Z ]+$", line):
            name = line.strip()
            sections[name] = ""
        elif name:
            sections[name] += " " + line
    return {key: flat(value) for key, value in sections.items()}


def help_text(program, env=None):
    run = subprocess.run([program, "--help"], capture_output=True, text=True, env=env)
    if run.returncode != 0:
        fail(f"{program} --help exits {run.returncode}")
    return run.stdout


def usage_lines(text, program):
    """Usage lines of a help text, continuation lines joined, without the "usage:" word."""
    lines = []
    for line in text.splitlines():
        stripped = line.strip()
        if re.match(r"^(usage:\s*)?" + re.escape(program) + r"\b", stripped, re.IGNORECASE):
            lines.append(re.sub(r"^usage:\s*", "", stripped, flags=re.IGNORECASE))
        elif lines and stripped.startswith("[") and line.startswith(" "):
            lines[-1] += " " + stripped
        elif stripped and lines and not line.startswith(" "):
            break
    return [flat(line) for line in lines]


def entries(text):
    """The help's indented list entries ("  name  text", continued by deeper lines), by block;
    a block is the list after a line that ends with ':' or the first list."""
    blocks, block, current = {}, "", None
    for line in text.splitlines():
        if not line.strip():
            current = None
            continue
        if not line.startswith(" "):
            block = line.strip() if line.rstrip().endswith(":") else block
            current = None
            continue
        if re.match(r"^ {2}\S", line):
            current = [line.strip()]
            blocks.setdefault(block, []).append(current)
        elif current is not None and re.match(r"^ {3,}\S", line):
            current.append(line.strip())
    return {key: [flat(" ".join(entry)) for entry in value] for key, value in blocks.items()}


def expect_in(section_text, wanted, where):
    if wanted not in section_text:
        fail(f"{where}: the page lacks \"{wanted}\"")


def check_mvlayout(man_dir, mvlayout):
    page = render(os.path.join(man_dir, "mvlayout.1"))
    text = help_text(mvlayout)
    usages = usage_lines(text, "mvlayout")
    if len(usages) < 2:
        fail("mvlayout --help shows no usage lines")
    for usage in usages:
        expect_in(page.get("SYNOPSIS", ""), usage, "mvlayout(1) SYNOPSIS")
    help_commands = {usage.split()[1] for usage in usages}
    page_commands = set(re.findall(r"\bmvlayout ([a-z]+)\b", page.get("SYNOPSIS", "")))
    if help_commands != page_commands:
        fail(f"mvlayout(1) SYNOPSIS lists {sorted(page_commands)}, --help {sorted(help_commands)}")
    blocks = entries(text)
    status_block = [key for key in blocks if key.lower().startswith("exit status")]
    if len(status_block) != 1:
        fail("mvlayout --help has no exit status list")
        return
    statuses = blocks.pop(status_block[0])
    for entry in statuses:
        expect_in(page.get("EXIT STATUS", ""), entry, "mvlayout(1) EXIT STATUS")
    if {entry.split()[0] for entry in statuses} != help_commands:
        fail("mvlayout --help does not give the exit statuses of every command")
    for entry in [e for block in blocks.values() for e in block]:
        expect_in(page.get("COMMANDS", ""), entry, "mvlayout(1) COMMANDS")


def check_sheet(man_dir, sheet):
    page = render(os.path.join(man_dir, "mvlayout_sheet.1"))
    text = help_text(sheet)
    for usage in usage_lines(text, "mvlayout"):
        expect_in(page.get("SYNOPSIS", ""), usage, "mvlayout_sheet(1) SYNOPSIS")
    for entry in [e for block in entries(text).values() for e in block]:
        expect_in(page.get("DESCRIPTION", ""), entry, "mvlayout_sheet(1) DESCRIPTION")


def check_editor(man_dir, editor):
    page = render(os.path.join(man_dir, "custom_mv_layout_tool.1"))
    with tempfile.TemporaryDirectory() as config:
        env = {k: v for k, v in os.environ.items()
               if k not in ("LANGUAGE", "LC_MESSAGES", "LANG", "DISPLAY", "QT_QPA_PLATFORM")}
        env.update(LC_ALL="C", XDG_CONFIG_HOME=config)
        text = help_text(editor, env)
    usages = usage_lines(text, "custom_mv_layout_tool")
    if len(usages) != 1:
        fail(f"custom_mv_layout_tool --help shows {len(usages)} usage lines")
    for usage in usages:
        expect_in(page.get("SYNOPSIS", ""), usage, "custom_mv_layout_tool(1) SYNOPSIS")
    # The sentences between the usage line and the options describe the program.
    lines = text.split("\n\n")[0].splitlines()[1:]
    expect_in(page.get("DESCRIPTION", ""), flat(" ".join(lines)), "custom_mv_layout_tool(1) DESCRIPTION")
    options = [e for block in entries(text).values() for e in block]
    if not options:
        fail("custom_mv_layout_tool --help lists no options")
    for entry in options:
        expect_in(page.get("OPTIONS", ""), entry, "custom_mv_layout_tool(1) OPTIONS")


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    if not shutil.which("man"):
        print("skipped: man is not installed")
        return 77
    man_dir, mvlayout, sheet, editor = sys.argv[1:]
    check_mvlayout(man_dir, mvlayout)
    check_sheet(man_dir, sheet)
    check_editor(man_dir, editor)
    if failures:
        return 1
    print("the manual pages agree with --help")
    return 0


if __name__ == "__main__":
    sys.exit(main())
