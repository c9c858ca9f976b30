#!/usr/bin/env python3
"""Checks that the source tree keeps its layers, and that screen models hold no SQL.

Every folder of src/ is a layer or a feature. A file may include headers of its own folder and of
the layers beneath it; a feature never includes another feature; a feature's screen models (the
files at the top of its folder) never include its views or the widget kit. The libraries in the
folders' CMakeLists.txt may link only what their folder may include. A screen model (a feature's
T*.cpp or *Screen.cpp) runs no statement and opens no transaction: stores and services do.

    tools/check-layers.py [ROOT]     check the tree at ROOT (default: this project)
    tools/check-layers.py --self-test
                                     plant a wrong include, a wrong link and a statement in a screen
                                     model in a copy of the tree and check that each one is reported

Prints one line per fault (file:line: what is wrong) and exits with status 1 when there is any.
"""
import os
import re
import shutil
import sys
import tempfile

# The layers from the bottom up, with what each may use besides itself.
LAYERS = {
    'base': [],
    'db': ['base'],
    'xls': ['base'],
    'screen': ['base', 'db'],
    'shop': ['base', 'db', 'xls', 'screen'],
    'receipt': ['base', 'db', 'xls', 'screen', 'shop'],
    'ui': ['base', 'db', 'xls', 'screen', 'shop', 'receipt'],
}
FEATURES = ['members', 'sales', 'bills', 'countcards', 'reports', 'shell']
BELOW_FEATURES = ['base', 'db', 'xls', 'screen', 'shop', 'receipt']
TOP = 'app'

# The CMake libraries of each folder.
LIBRARY_FOLDER = {'vtr_base': 'base', 'vtr_db': 'db', 'vtr_xls': 'xls', 'vtr_screen': 'screen',
                  'vtr_shop': 'shop', 'vtr_receipt': 'receipt', 'vtr_receipt_output': 'receipt',
                  'vtr_ui': 'ui', 'vtr_app_models': TOP, 'vtr_app': TOP}
for _f in FEATURES:
    LIBRARY_FOLDER['vtr_' + _f] = _f
    LIBRARY_FOLDER['vtr_%s_views' % _f] = _f + '/views'

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# What only stores and services may hold: statements, queries and transactions.
SQL_IN_MODEL = re.compile(r'QSqlQuery|\bTransaction\b|\.(exec|scalar|select|selectSecondary)\(|'
                          r'"\s*(SELECT|INSERT|UPDATE|DELETE)\s')
LINK = re.compile(r'target_link_libraries\(\s*(\S+)([^)]*)\)', re.S)


def place(path):
    """The part of the tree a file of src/ belongs to: (folder, is_view)."""
    parts = path.split('/')
    folder = parts[0]
    is_view = folder in FEATURES and len(parts) > 2 and parts[1] == 'views'
    return folder, is_view


def library_place(library):
    """The part of the tree a CMake library is built from: (folder, is_view)."""
    folder = LIBRARY_FOLDER[library]
    if folder.endswith('/views'):
        return folder.split('/')[0], True
    return folder, False


def allowed(from_folder, from_view, to_folder, to_view):
    """None when the include is allowed, else the reason it is not."""
    if from_folder == TOP:
        return None
    if to_folder == TOP:
        return 'only the application (src/app) may use src/app'
    if from_folder in LAYERS:
        if to_folder == from_folder or to_folder in LAYERS[from_folder]:
            return None
        if to_folder in FEATURES:
            return '%s is a layer beneath the features and may not use the feature %s' % (from_folder, to_folder)
        return '%s may not use %s, a layer above it' % (from_folder, to_folder)
    if from_folder in FEATURES:
        if to_folder in FEATURES and to_folder != from_folder:
            return 'a feature never includes another feature (%s includes %s); move what both need down into shop' % (
                from_folder, to_folder)
        if to_folder == from_folder:
            if to_view and not from_view:
                return 'a screen model of %s may not include its views' % from_folder
            return None
        if to_folder == 'ui':
            return None if from_view else 'a screen model of %s may not include the widget kit (ui)' % from_folder
        if to_folder in BELOW_FEATURES:
            return None
    return '%s may not include %s' % (from_folder, to_folder)


def check_includes(src):
    faults = []
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, '/')
            folder, is_view = place(rel)
            with open(full, encoding='utf-8') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    where = 'src/%s:%d' % (rel, number)
                    if '..' in target.split('/'):
                        faults.append('%s: includes "%s": name a header from src/, not by a relative path' % (where, target))
                        continue
                    if '/' not in target:
                        continue  # a header beside the file
                    if not os.path.exists(os.path.join(src, target)):
                        continue  # not one of ours (a generated file, say)
                    to_folder, to_view = place(target)
                    reason = allowed(folder, is_view, to_folder, to_view)
                    if reason:
                        faults.append('%s: includes "%s": %s' % (where, target, reason))
    return faults


def is_screen_model(rel):
    """A screen model's source: a feature's T*.cpp or *Screen.cpp, or shop's PaymentScreen.cpp."""
    parts = rel.split('/')
    if len(parts) != 2 or not parts[1].endswith('.cpp'):
        return False
    folder, name = parts
    if folder not in FEATURES and folder != 'shop':
        return False
    stem = name[:-4]
    return (len(stem) > 1 and stem[0] == 'T' and stem[1].isupper()) or stem.endswith('Screen')


def check_models(src):
    """Screen models read like the behaviour the user sees: their SQL lives in stores and services."""
    faults = []
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, '/')
            if not is_screen_model(rel):
                continue
            with open(full, encoding='utf-8') as f:
                for number, line in enumerate(f, 1):
                    code = line.split('//', 1)[0]
                    m = SQL_IN_MODEL.search(code)
                    if m:
                        faults.append('src/%s:%d: "%s" in a screen model: statements and transactions belong '
                                      'in a store or service' % (rel, number, m.group(0).strip()))
    return faults


def check_links(src):
    faults = []
    for dirpath, _, files in os.walk(src):
        if 'CMakeLists.txt' not in files:
            continue
        path = os.path.join(dirpath, 'CMakeLists.txt')
        text = open(path, encoding='utf-8').read()
        for m in LINK.finditer(text):
            library = m.group(1)
            if library not in LIBRARY_FOLDER:
                continue
            folder, is_view = library_place(library)
            number = text.count('\n', 0, m.start()) + 1
            for linked in m.group(2).split():
                if linked not in LIBRARY_FOLDER:
                    continue
                to_folder, to_view = library_place(linked)
                reason = allowed(folder, is_view, to_folder, to_view)
                if reason:
                    rel = os.path.relpath(path, os.path.dirname(src)).replace(os.sep, '/')
                    faults.append('%s:%d: %s links %s: %s' % (rel, number, library, linked, reason))
    return faults


def check(root):
    src = os.path.join(root, 'src')
    return check_includes(src) + check_links(src) + check_models(src)


def self_test(root):
    """Plants one fault of each kind in a copy of the tree; each must be reported, by file and line."""
    plants = [
        ('src/base/Money.h', '#include "db/Database.h"\n', 'src/base/Money.h:1: includes "db/Database.h"'),
        ('src/sales/TSaleForm.cpp', '#include "bills/TFrmPayType.h"\n',
         'src/sales/TSaleForm.cpp:1: includes "bills/TFrmPayType.h": a feature never includes another feature'),
        ('src/members/TCreateCard.cpp', '#include "members/views/TCreateCardView.h"\n',
         'src/members/TCreateCard.cpp:1: includes "members/views/TCreateCardView.h": a screen model'),
        ('src/screen/ScreenModel.h', '#include "app/AppScreens.h"\n', 'src/screen/ScreenModel.h:1: includes "app/AppScreens.h"'),
        ('src/shop/BillPayment.cpp', '#include "ui/QtUi.h"\n', 'src/shop/BillPayment.cpp:1: includes "ui/QtUi.h"'),
        ('src/members/TCreateCard.cpp', 'static void f(Database& db) { db.exec(QString()); }\n',
         'src/members/TCreateCard.cpp:1: ".exec(" in a screen model'),
    ]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, 'tree')
        shutil.copytree(os.path.join(root, 'src'), os.path.join(copy, 'src'))
        clean = check(copy)
        if clean:
            print('self-test: the unchanged tree already has faults:\n  ' + '\n  '.join(clean))
            return 1
        for path, line, expected in plants:
            full = os.path.join(copy, path)
            original = open(full, encoding='utf-8').read()
            open(full, 'w', encoding='utf-8').write(line + original)
            found = check(copy)
            open(full, 'w', encoding='utf-8').write(original)
            if len(found) != 1 or not found[0].startswith(expected):
                print('self-test: planted %s in %s, expected one fault "%s...", got %s' % (line.strip(), path, expected, found))
                failures += 1
        cmake = os.path.join(copy, 'src/db/CMakeLists.txt')
        original = open(cmake, encoding='utf-8').read()
        open(cmake, 'w', encoding='utf-8').write(original + '\ntarget_link_libraries(vtr_db PUBLIC vtr_shop)\n')
        found = check(copy)
        if len(found) != 1 or 'vtr_db links vtr_shop' not in found[0]:
            print('self-test: planted a link of vtr_db to vtr_shop, got %s' % found)
            failures += 1
    print('self-test: %d of %d planted faults reported' % (len(plants) + 1 - failures, len(plants) + 1))
    return 1 if failures else 0


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = sys.argv[1:]
    if args and args[0] == '--self-test':
        return self_test(here)
    root = args[0] if args else here
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print('%d fault(s): see the layers in README.md, "Where things are"' % len(faults))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
