#!/usr/bin/env python3
"""Lays out a build of the browser's site (web/CMakeLists.txt calls it).

Every file but index.html and the service worker gets its content's hash in its name
(page.3f9c0a12de.js): a browser that still holds files of an older build never mixes them
with a newer one, and a server may let them be cached for ever. index.html names the files
it loads and carries what the page needs before the module: the files' names and sizes
(for the loading bar), the editions the data hold (for the loading screen's language) and
the build's kind.

  make_site.py --kind release|test --module DIR --site DIR --icons DIR --stage DIR
               --page FILE...

--kind release: the players' site, with the web app manifest, the icons and the service
worker (sw.js, whose cache is named by the hash of all the site's files). --kind test: the
test build, with the page's test hooks, no service worker, and the module under node/ by its
own names for node.
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import sys


def digest(data):
    return hashlib.sha256(data).hexdigest()[:10]


def hashed_name(name, data):
    stem, dot, ext = name.partition('.')
    return f'{stem}.{digest(data)}.{ext}' if dot else f'{name}.{digest(data)}'


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def editions(stage):
    """German (the game's own data) and every folder of lang/ the data hold."""
    found = ['de']
    lang = os.path.join(stage, 'lang')
    if os.path.isdir(lang):
        found += sorted(n for n in os.listdir(lang)
                        if re.fullmatch(r'[a-z]{2,7}', n) and os.path.isdir(os.path.join(lang, n)))
    return found


def manifest(names):
    return {
        'id': './',
        'name': 'Orvane',
        'short_name': 'Orvane',
        'description': 'Orvane – eine Reise nach Velmanien. Ein Abenteuer zum Klicken.',
        'lang': 'de',
        'start_url': './',
        'scope': './',
        'display': 'fullscreen',
        'orientation': 'landscape',
        'background_color': '#000000',
        'theme_color': '#000000',
        'icons': [
            {'src': names['icon-192.png'], 'sizes': '192x192', 'type': 'image/png'},
            {'src': names['icon-512.png'], 'sizes': '512x512', 'type': 'image/png'},
            {'src': names['icon-maskable-512.png'], 'sizes': '512x512', 'type': 'image/png',
             'purpose': 'maskable'},
        ],
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--kind', choices=['release', 'test'], required=True)
    parser.add_argument('--module', required=True)
    parser.add_argument('--site', required=True)
    parser.add_argument('--icons', required=True)
    parser.add_argument('--stage', required=True)
    parser.add_argument('--page', nargs='+', required=True)
    # Files the page's scripts fetch by name (OrvaneLoader.fileName): the sound's wasm.
    parser.add_argument('--extra', nargs='*', default=[])
    a = parser.parse_args()

    # What the site holds, by the name the sources use: content.
    files = {}
    index_source = None
    sw_source = None
    for path in a.page:
        name = os.path.basename(path)
        if name == 'index.html':
            index_source = read(path).decode('utf-8')
        elif name == 'sw.js':
            sw_source = read(path).decode('utf-8')
        else:
            files[name] = read(path)
    if index_source is None:
        sys.exit('make_site.py: no index.html among the page files')
    for name in ('orvane.js', 'orvane.wasm', 'orvane.data'):
        files[name] = read(os.path.join(a.module, name))
    for path in a.extra:
        files[os.path.basename(path)] = read(path)
    icon_names = ['icon-32.png', 'icon-180.png']
    if a.kind == 'release':
        icon_names += ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png']
    for name in icon_names:
        files[name] = read(os.path.join(a.icons, name))
    names = {name: hashed_name(name, data) for name, data in files.items()}
    if a.kind == 'release':
        body = json.dumps(manifest(names), indent=1, ensure_ascii=False).encode('utf-8')
        files['manifest.webmanifest'] = body
        names['manifest.webmanifest'] = hashed_name('manifest.webmanifest', body)

    # index.html: the files by their new names, the page's own scripts in order, the site's
    # facts for the loader.
    page = index_source
    head = []
    head.append(f'<link rel="icon" type="image/png" sizes="32x32" href="{names["icon-32.png"]}">')
    head.append(f'<link rel="apple-touch-icon" href="{names["icon-180.png"]}">')
    head.append('<meta name="theme-color" content="#000000">')
    if a.kind == 'release':
        head.append(f'<link rel="manifest" href="{names["manifest.webmanifest"]}">')
    head.append(f'<link rel="preload" as="script" href="{names["orvane.js"]}">')
    site = {
        'kind': a.kind,
        # Every file by its hashed name: the loader's and the page's scripts' fetches.
        'files': {n: names[n] for n in sorted(files) if n != 'manifest.webmanifest'},
        'sizes': {n: len(files[n]) for n in ('orvane.wasm', 'orvane.data')},
        'editions': editions(a.stage),
        'worker': 'sw.js' if a.kind == 'release' else None,
    }
    # Raw text inside the script element: only a closing tag could end it early.
    head.append('<script type="application/json" id="orvane-site">' +
                json.dumps(site).replace('</', '<\\/') + '</script>')
    page, count = re.subn(r'<link rel="icon"[^>]*>', '\n'.join(head), page, count=1)
    if count != 1:
        sys.exit('make_site.py: index.html has no <link rel="icon"> to put the site\'s head at')
    own = 'test_hooks.js' if a.kind == 'test' else 'offline.js'
    if own in files:
        # The test hooks before the page (it takes them at its start); the offline keeper after.
        tag = f'<script src="{own}"></script>'
        main = '<script src="page.js"></script>'
        if main not in page:
            sys.exit('make_site.py: index.html does not load page.js')
        page = page.replace(main, tag + '\n' + main if a.kind == 'test' else main + '\n' + tag)

    def rename(match):
        name = match.group(2)
        return match.group(1) + names.get(name, name) + '"'
    page = re.sub(r'((?:src|href)=")([^"]+)"', rename, page)
    files['index.html'] = page.encode('utf-8')
    names['index.html'] = 'index.html'

    if a.kind == 'release':
        # The service worker keeps exactly this build: its cache is named by all the files.
        version = digest(''.join(sorted(names.values())).encode('utf-8') + files['index.html'])
        kept = sorted(v for k, v in names.items() if k != 'index.html')
        head = ('// Written by web/make_site.py: this build\'s files, its cache\'s name.\n' +
                'var kSite = ' + json.dumps({'version': version, 'files': kept}) + ';\n')
        files['sw.js'] = (head + (sw_source or '')).encode('utf-8')
        names['sw.js'] = 'sw.js'

    # The site holds this build only.
    os.makedirs(a.site, exist_ok=True)
    wanted = set(names.values())
    if a.kind == 'test':
        wanted.add('node')
    for entry in os.listdir(a.site):
        if entry not in wanted:
            path = os.path.join(a.site, entry)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)
    for name, data in files.items():
        # index.html last, once every file it names is there.
        if name != 'index.html':
            with open(os.path.join(a.site, names[name]), 'wb') as f:
                f.write(data)
    if a.kind == 'test':
        node = os.path.join(a.site, 'node')
        os.makedirs(node, exist_ok=True)
        for name in ('orvane.js', 'orvane.wasm', 'orvane.data'):
            shutil.copyfile(os.path.join(a.module, name), os.path.join(node, name))
    with open(os.path.join(a.site, 'index.html'), 'wb') as f:
        f.write(files['index.html'])


if __name__ == '__main__':
    main()
