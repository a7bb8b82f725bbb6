#!/usr/bin/env python3
"""Checks the sources against the Layout table of the README.

Each row of the table names a folder of src (and its CMake targets) and what
it may use: other folders, "all of the above", and Qt modules ("Qt Core",
"Qt Widgets", "Qt Core only"). A folder may always use itself. Qt modules are
inherited from the folders a row may use, unless the row says "only".

Reported, each as file:line and the rule broken:
  - an include of a project header from a folder the row does not allow,
  - an include of a Qt header from a module the row does not allow,
  - a target_link_libraries naming a project library or Qt module the row
    does not allow, or a project library the table does not list,
  - system-specific code (Q_OS_*, _WIN32, __APPLE__, system headers) outside
    src/platform, which is the one place that talks to the system,
  - a folder of src that no row describes.
Exit status 0 when the tree follows the table, 1 otherwise, 2 when the table
itself cannot be read.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.h.in')
PLATFORM_FOLDER = 'src/platform'
# Qt modules a module brings with it: a library allowed Widgets uses Gui
# and Core headers too.
QT_IMPLIES = {'Widgets': {'Gui', 'Core'}, 'Gui': {'Core'}, 'Svg': {'Gui', 'Core'}}
SYSTEM_MACRO = re.compile(r'\b(Q_OS_\w+|_WIN32|_WIN64|__APPLE__|__linux__|__unix__)\b')
PREPROCESSOR_CONDITION = re.compile(r'^\s*#\s*(if|ifdef|ifndef|elif)\b')
SYSTEM_HEADER = re.compile(
    r'^(windows\.h|qt_windows\.h|objbase\.h|shellapi\.h|io\.h|unistd\.h|fcntl\.h|pthread\.h|dlfcn\.h|sys/.*)$')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class LayoutError(Exception):
    pass


class Row:
    def __init__(self, folder, targets, uses, line):
        self.folder = folder  # "src/app/parts"
        self.targets = targets
        self.uses = uses  # the "May use" text
        self.line = line
        self.folders = set()  # folders it may use, itself included
        self.qt_named = set()
        self.qt_only = False
        self.qt = set()  # Qt modules it may use, inherited ones included


def table_lines(readme):
    with open(readme, encoding='utf-8') as f:
        lines = f.read().split('\n')
    try:
        start = next(i for i, l in enumerate(lines) if re.match(r'^##\s+Layout\s*$', l))
    except StopIteration:
        raise LayoutError(f'{readme}: no "## Layout" section')
    for i in range(start + 1, len(lines)):
        if lines[i].startswith('## '):
            break
        if lines[i].lstrip().startswith('|'):
            end = i
            while end < len(lines) and lines[end].lstrip().startswith('|'):
                end += 1
            return [(n + 1, lines[n]) for n in range(i, end)]
    raise LayoutError(f'{readme}: the Layout section has no table')


def cells(line):
    return [c.strip() for c in line.strip().strip('|').split('|')]


def read_rows(readme):
    lines = table_lines(readme)
    header = cells(lines[0][1])
    try:
        uses_column = next(i for i, c in enumerate(header) if c.lower() == 'may use')
    except StopIteration:
        raise LayoutError(f'{readme}:{lines[0][0]}: the Layout table has no "May use" column')
    rows = []
    for number, text in lines[2:]:
        row_cells = cells(text)
        names = re.findall(r'`([^`]+)`', row_cells[0])
        folders = [n.rstrip('/') for n in names if n.startswith('src/')]
        if len(folders) != 1 or len(row_cells) <= uses_column:
            raise LayoutError(f'{readme}:{number}: a row needs one `src/...` folder and a "May use" cell')
        targets = [n for n in names if not n.startswith('src/')]
        rows.append(Row(folders[0], targets, row_cells[uses_column], number))
    return rows


def resolve_uses(rows, readme):
    by_name = {}
    for row in rows:
        short = row.folder[len('src/'):]
        for name in {row.folder, short, short.split('/')[-1], *row.targets}:
            by_name[name] = row
    for index, row in enumerate(rows):
        row.folders.add(row.folder)
        for token in re.split(r'[,;]', row.uses):
            token = token.replace('`', '').strip()
            if not token:
                continue
            if token.lower() == 'all of the above':
                row.folders.update(r.folder for r in rows[:index])
            elif re.match(r'^Qt\s', token):
                row.qt_named.update(re.findall(r'Qt\s+(\w+)', token))
                row.qt_only = row.qt_only or re.search(r'\bonly\b', token) is not None
            elif token in by_name:
                row.folders.add(by_name[token].folder)
            else:
                raise LayoutError(f'{readme}:{row.line}: "{token}" in "May use" of {row.folder} '
                                  'names no folder of the table')
    by_folder = {r.folder: r for r in rows}

    def qt_of(row, seen):
        modules = set(row.qt_named)
        if not row.qt_only:
            for folder in row.folders - {row.folder} - seen:
                modules |= qt_of(by_folder[folder], seen | {row.folder})
        for module in list(modules):
            modules |= QT_IMPLIES.get(module, {'Core'})
        return modules

    for row in rows:
        row.qt = qt_of(row, {row.folder})


def owner(rows, path):
    """The row of the deepest table folder that holds path, or None."""
    best = None
    for row in rows:
        if path == row.folder or path.startswith(row.folder + '/'):
            if best is None or len(row.folder) > len(best.folder):
                best = row
    return best


def source_files(root):
    for folder, dirs, files in os.walk(os.path.join(root, 'src')):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES) or name == 'CMakeLists.txt':
                yield os.path.relpath(os.path.join(folder, name), root)


def qt_include_dir():
    if os.environ.get('QT_INCLUDE_DIR'):
        return os.environ['QT_INCLUDE_DIR']
    for tool in ('qmake6', 'qmake', 'qtpaths6'):
        if shutil.which(tool):
            result = subprocess.run([tool, '-query', 'QT_INSTALL_HEADERS'], capture_output=True, text=True)
            path = result.stdout.strip()
            if result.returncode == 0 and os.path.isdir(os.path.join(path, 'QtCore')):
                return path
    for path in sorted(glob.glob('/usr/include/*/qt6') + glob.glob('/usr/include/qt6')):
        if os.path.isdir(os.path.join(path, 'QtCore')):
            return path
    raise LayoutError('Qt headers not found (set QT_INCLUDE_DIR to the folder that holds QtCore)')


class QtModules:
    """Which Qt module a header such as <QWidget> belongs to."""

    def __init__(self):
        self.dir = None
        self.cache = {}

    def module_of(self, header):
        prefixed = re.match(r'^Qt(\w+)/', header)
        if prefixed:
            return prefixed.group(1)
        if header not in self.cache:
            self.dir = self.dir or qt_include_dir()
            found = sorted(m for m in os.listdir(self.dir)
                           if m.startswith('Qt') and os.path.isfile(os.path.join(self.dir, m, header)))
            self.cache[header] = found[0][2:] if found else None
        return self.cache[header]


def project_headers(rows, files):
    headers = {}
    for path in files:
        name = os.path.basename(path)
        if name.endswith('.h.in'):
            name = name[:-3]
        row = owner(rows, path)
        if name.endswith(('.h', '.hpp')) and row is not None:
            headers.setdefault(name, set()).add(row.folder)
    return headers


def allowed_text(row):
    return row.uses.replace('`', '') or 'nothing'


def check_sources(root, rows, files, problems):
    headers = project_headers(rows, files)
    qt = QtModules()
    for path in files:
        if path.endswith('CMakeLists.txt'):
            continue
        row = owner(rows, path)
        if row is None:
            continue
        in_platform = row.folder == PLATFORM_FOLDER
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            for number, text in enumerate(f, 1):
                where = f'{path}:{number}'
                if not in_platform and PREPROCESSOR_CONDITION.match(text):
                    macro = SYSTEM_MACRO.search(text)
                    if macro:
                        problems.append(f'{where}: {macro.group(1)} outside {PLATFORM_FOLDER}: '
                                        'system-specific code belongs in the platform layer')
                include = INCLUDE.match(text)
                if not include:
                    continue
                bracket, header = include.groups()
                name = os.path.basename(header)
                owners = headers.get(name, set())
                if owners:
                    if not owners & row.folders:
                        problems.append(f'{where}: includes "{header}" of {", ".join(sorted(owners))}, '
                                        f'which {row.folder} may not use (May use: {allowed_text(row)})')
                elif bracket == '<' and SYSTEM_HEADER.match(header) and not in_platform:
                    problems.append(f'{where}: includes the system header <{header}> outside '
                                    f'{PLATFORM_FOLDER}: only the platform layer talks to the system')
                elif bracket == '<' and re.match(r'^Q[A-Za-z]', header):
                    module = qt.module_of(header)
                    if module is not None and module not in row.qt:
                        problems.append(f'{where}: includes <{header}> of Qt {module}, which {row.folder} '
                                        f'may not use (May use: {allowed_text(row)})')


def cmake_calls(text, command):
    """(line, arguments) of each call of command, comments removed."""
    text = re.sub(r'#[^\n]*', '', text)
    for match in re.finditer(r'\b' + command + r'\s*\(([^)]*)\)', text):
        yield text.count('\n', 0, match.start()) + 1, match.group(1).split()


def check_links(root, rows, files, problems):
    lists = [p for p in files if p.endswith('CMakeLists.txt')]
    texts = {p: open(os.path.join(root, p), encoding='utf-8').read() for p in lists}
    target_folder = {t: r.folder for r in rows for t in r.targets}
    libraries = set()
    for path, text in texts.items():
        for number, args in cmake_calls(text, 'add_library'):
            libraries.add(args[0])
            if args[0] not in target_folder:
                problems.append(f'{path}:{number}: the library {args[0]} is not in the Layout table')
    for path, text in texts.items():
        row = owner(rows, path)
        if row is None:
            continue
        for number, args in cmake_calls(text, 'target_link_libraries'):
            for item in args[1:]:
                where = f'{path}:{number}'
                module = re.match(r'^Qt6?::(\w+)$', item)
                if module and module.group(1) not in row.qt:
                    problems.append(f'{where}: links {item}, which {row.folder} may not use '
                                    f'(May use: {allowed_text(row)})')
                elif item in libraries and target_folder.get(item) not in row.folders:
                    problems.append(f'{where}: links {item}, which {row.folder} may not use '
                                    f'(May use: {allowed_text(row)})')


def check_folders(root, rows, files, problems):
    reported = set()
    for path in files:
        folder = os.path.dirname(path)
        if owner(rows, path) is None and folder not in reported:
            reported.add(folder)
            problems.append(f'{path}: the folder {folder} has no row in the Layout table')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'),
                        help='the source tree to check (default: this one)')
    root = os.path.abspath(parser.parse_args().root)
    readme = os.path.join(root, 'README.md')
    try:
        rows = read_rows(readme)
        resolve_uses(rows, os.path.relpath(readme, root))
        files = list(source_files(root))
        problems = []
        check_folders(root, rows, files, problems)
        check_sources(root, rows, files, problems)
        check_links(root, rows, files, problems)
    except (LayoutError, OSError) as e:
        print(f'check-layout: {e}', file=sys.stderr)
        return 2
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f'check-layout: {len(problems)} problem(s) against the Layout table of README.md', file=sys.stderr)
        return 1
    print(f'check-layout: {len(files)} files of {len(rows)} folders follow the Layout table')
    return 0


if __name__ == '__main__':
    sys.exit(main())
