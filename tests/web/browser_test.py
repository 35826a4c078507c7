#!/usr/bin/python3
"""The web bundle in a real browser: serves build/web, drives Debian's headless Chromium through
its DevTools protocol as a phone (360 x 780 at pixel ratio 3, touch events), and plays as a
returning player: chapter 1's list, stage 1001 to its clear by touch drags, a reload that keeps
the clear. The game's driver only reads (dumps, and the seed of the returning player's
preferences); every action is a touch. Screenshots go to docs/screenshots/web-*.png; the
figures (first frame, transfer, heap, frame time) are printed as one JSON line at the end.

Run by ./web test. Needs python3-websockets and chromium."""
import asyncio
import gzip
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request
import xml.etree.ElementTree as ET

import websockets

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUNDLE = ROOT / 'build' / 'web'
SHOTS = ROOT / 'docs' / 'screenshots'
WIDTH, HEIGHT, RATIO = 360, 780, 3
# A player past the first start, the story and the new player's tips (as bench/window.sh).
RETURNING = {'FirstStart': 6, 'EasyModeTuto': 1, 'FirstDragHint': 1, 'TurnTipShown': 1,
             'EmptyCellTipShown': 1}


class Failure(Exception):
    pass


class Browser:
    """One page of Chromium, spoken to over the DevTools protocol."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.pending = {}
        self.transfer = {}  # request id -> bytes over the wire
        self.reader = asyncio.ensure_future(self._read())

    async def _read(self):
        async for message in self.socket:
            m = json.loads(message)
            if 'id' in m and m['id'] in self.pending:
                self.pending.pop(m['id']).set_result(m)
            elif m.get('method') == 'Network.loadingFinished':
                p = m['params']
                self.transfer[p['requestId']] = p.get('encodedDataLength', 0)

    async def send(self, method, **params):
        self.next_id += 1
        future = asyncio.get_event_loop().create_future()
        self.pending[self.next_id] = future
        await self.socket.send(json.dumps({'id': self.next_id, 'method': method,
                                           'params': params}))
        m = await asyncio.wait_for(future, 60)
        if 'error' in m:
            raise Failure('%s: %s' % (method, m['error']))
        return m['result']

    async def js(self, expression):
        r = await self.send('Runtime.evaluate', expression=expression, returnByValue=True,
                            awaitPromise=True)
        if 'exceptionDetails' in r:
            raise Failure('%s: %s' % (expression, r['exceptionDetails']))
        return r['result'].get('value')

    async def until(self, expression, what, seconds=30):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if await self.js(expression):
                return
            await asyncio.sleep(0.05)
        raise Failure('timed out waiting for ' + what)

    async def command(self, line):
        answer = await self.js('Module.tessera.command(%s)' % json.dumps(line))
        if not answer.get('ok'):
            raise Failure('%s: %s' % (line, answer.get('error')))
        return answer

    async def frames(self, count=1):
        """Lets the game run `count` frames of its own."""
        await self.js('new Promise(r => { let n = %d; const f = () => --n <= 0 ? r() : '
                      'requestAnimationFrame(f); requestAnimationFrame(f); })' % count)

    # Touches take CSS pixels; the driver's rectangles are the canvas's device pixels.
    async def touch(self, kind, x=0, y=0):
        points = [] if kind == 'touchEnd' else [{'x': x / RATIO, 'y': y / RATIO, 'id': 1}]
        await self.send('Input.dispatchTouchEvent', type=kind, touchPoints=points)
        await self.frames(2)

    async def tap(self, rect):
        x, y = rect[0] + rect[2] / 2, rect[1] + rect[3] / 2
        await self.touch('touchStart', x, y)
        await self.touch('touchEnd')

    async def drag(self, start, end, steps=12):
        await self.touch('touchStart', *start)
        for i in range(1, steps + 1):
            t = i / steps
            await self.touch('touchMove', start[0] + (end[0] - start[0]) * t,
                             start[1] + (end[1] - start[1]) * t)
        await self.touch('touchEnd')

    async def shot(self, name):
        r = await self.send('Page.captureScreenshot', format='png')
        import base64
        SHOTS.mkdir(parents=True, exist_ok=True)
        (SHOTS / name).write_bytes(base64.b64decode(r['data']))

    async def open(self, url):
        """Navigates (or reloads) and waits for the game's first frame; its time after the
        navigation's start, in ms."""
        await self.send('Page.navigate', url=url)
        await self.until('typeof Module !== "undefined" && Module.tessera && '
                         'Module.tessera.firstFrame > 0', 'the first frame')
        return await self.js('Module.tessera.firstFrame')


def free_chromium():
    for name in ('chromium', 'chromium-browser', 'google-chrome'):
        if shutil.which(name):
            return shutil.which(name)
    raise Failure('no chromium on PATH (apt-get install chromium)')


def solution_of(stage):
    """Stage `stage`'s solution from the shipped catalog: (x, y, turn) of each block, in the
    board's own units from its centre with y up; a block's record is its shape, its number,
    x, y and turn."""
    for s in ET.parse(ROOT / 'assets/Resources/Xml/stageInfo.xml').getroot().iter('stage'):
        if s.get('key') == stage:
            v = s.get('hintdata').split('|')
            return [(float(v[i + 2]), float(v[i + 3]), int(v[i + 4]))
                    for i in range(0, len(v) - 4, 5)]
    raise Failure('no stage %s in the catalog' % stage)


async def play_stage(b, stage):
    """Drags every block of the open stage to its place by touch; the lift of a dragged block
    above the finger is read off the first drop."""
    game = await b.command('dump game')
    unit = game['TileMapSize'] / game['N']
    scale = game['tileSize'] / unit
    ox, oy = game['boardOrigin']
    lift = (0.0, 2 * game['tileSize'])
    for block, (x, y, _) in zip(game['gameTileSet'], solution_of(stage)):
        target = (ox + x * scale, oy - y * scale)
        # The block's own point is the centre of its cell at the solution's place.
        cell = [round(game['N'] // 2 + x / unit), round(game['N'] // 2 + y / unit)]
        for _ in range(4):
            now = next(t for t in (await b.command('dump game'))['gameTileSet']
                       if t['blockNum'] == block['blockNum'])
            if cell in (now['curTilePosSet'] or []):
                break
            sx, sy = now['screen']
            grab_lift = lift if not now['inTray'] else (0.0, 0.0)
            finger = (sx + grab_lift[0], sy + grab_lift[1])
            end = (target[0] + lift[0], target[1] + lift[1])
            await b.drag(finger, end)
            await b.frames(20)
            after = next(t for t in (await b.command('dump game'))['gameTileSet']
                         if t['blockNum'] == block['blockNum'])
            if not after['inTray'] and cell not in (after['curTilePosSet'] or []):
                lift = (end[0] - after['screen'][0], end[1] - after['screen'][1])
        else:
            raise Failure('block %d did not reach its place' % block['blockNum'])


async def main_screen(b):
    await b.until('Module.tessera.command("scene").scene === "Main"', 'the main screen')
    await b.frames(90)
    return await b.command('dump main')


async def open_chapter_list(b):
    main = await main_screen(b)
    await b.tap(main['buttons']['PlayButton'])
    await b.until('Module.tessera.command("dump main").list.open', "chapter 1's list")
    await b.frames(60)
    return await b.command('dump main')


def stage_button(main, key):
    return next(s for s in main['list']['stageButtons'] if s['key'] == key)


async def installable(b):
    """The manifest's errors and the browser's reasons it could not install the page."""
    manifest = await b.send('Page.getAppManifest')
    problems = [e['message'] for e in manifest.get('errors', []) if e.get('critical')]
    try:
        problems += [e['errorId'] for e in
                     (await b.send('Page.getInstallabilityErrors'))['installabilityErrors']]
    except Failure:
        pass  # a browser without the question
    return problems


async def heap(b, where, figures):
    """The wasm memory held and in use here, in MiB."""
    held = await b.js('Module.tessera.heapBytes()') / 2**20
    used = await b.js('Module.tessera.heapUsed()') / 2**20
    figures.setdefault('heap', {})[where] = [round(held, 1), round(used, 1)]
    return held


async def chapter_tour(b, figures):
    """Each of the four chapters in front and its list opened, from chapter 1's open list."""
    for chapter in range(4):
        main = await b.command('dump main')
        if chapter == 0:
            await b.js('history.back()')  # the browser's back button is the game's back key
        else:
            await b.tap(main['list']['buttons']['CloseListButton'])
        await b.until('!Module.tessera.command("dump main").list.open', 'the list to close')
        await b.frames(30)
        if chapter < 3:
            await b.tap((await b.command('dump main'))['buttons']['NextButton'])
            await b.until('Module.tessera.command("dump main").curChapter === %d' %
                          (chapter + 1), 'chapter %d' % (chapter + 2))
            await b.frames(60)
            await b.tap((await b.command('dump main'))['buttons']['PlayButton'])
            await b.until('Module.tessera.command("dump main").list.open',
                          "chapter %d's list" % (chapter + 2))
            await b.frames(60)
            await heap(b, 'chapter %d list' % (chapter + 2), figures)


async def shared_codes(b, url):
    """A share code in the page's address opens its stage on My pictures: put there while the
    game runs, and in the address the page is opened with. Either way the address lets go of it,
    so that a reload does not bring it again."""
    for way, key in (('while running', '1002'), ('opened with', '1003')):
        code = (await b.command('share ' + key))['code']
        before = len((await b.command('dump mine'))['stages'])
        if way == 'while running':
            await b.js('location.hash = "stage=%s"' % code)
        else:
            await b.open(url + '?shared#stage=' + code)
        await b.until('Module.tessera.command("scene").scene === "Game"',
                      "the shared stage of %s (%s)" % (key, way))
        stages = (await b.command('dump mine'))['stages']
        if len(stages) != before + 1 or stages[-1]['code'] != code:
            raise Failure('the code of %s (%s) did not bring its stage to My pictures' % (key, way))
        if str((await b.command('dump game'))['curMapCode']) != stages[-1]['key']:
            raise Failure('the code of %s (%s) opened another stage' % (key, way))
        if await b.js('location.hash'):
            raise Failure('the code of %s (%s) stays in the address' % (key, way))


async def second_tab(port, url):
    """A second tab on the game while the first plays: it says so instead of starting."""
    request = urllib.request.Request('http://127.0.0.1:%d/json/new?%s' % (port, url),
                                     method='PUT')
    tab = json.load(urllib.request.urlopen(request))
    try:
        async with websockets.connect(tab['webSocketDebuggerUrl'], max_size=None) as socket:
            other = Browser(socket)
            # The page may still be loading: no note yet.
            await other.until('(n => !!n && n.className !== "gone" && n.textContent.includes('
                              '"already"))(document.getElementById("note"))',
                              'the second tab to say the game is already running')
            started = await other.js('typeof Module !== "undefined" && !!Module.tesseraGame')
            other.reader.cancel()
            if started:
                raise Failure('the second tab started the game too')
    finally:
        urllib.request.urlopen('http://127.0.0.1:%d/json/close/%s' % (port, tab['id']))


async def run(url, stop_server):
    figures = {}
    profile = tempfile.mkdtemp(prefix='tessera-chromium-')
    args = [free_chromium(), '--headless=new', '--remote-debugging-port=0',
            '--user-data-dir=' + profile, '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-quic',
            '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
            'about:blank']
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        args.insert(1, '--no-sandbox')
    chrome = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        port_file = pathlib.Path(profile) / 'DevToolsActivePort'
        for _ in range(200):
            if port_file.exists() and port_file.read_text().strip():
                break
            time.sleep(0.05)
        port = int(port_file.read_text().split()[0])
        pages = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % port))
        page = next(p for p in pages if p['type'] == 'page')
        async with websockets.connect(page['webSocketDebuggerUrl'], max_size=None) as socket:
            b = Browser(socket)
            await b.send('Page.enable')
            await b.send('Network.enable')
            await b.send('Network.setCacheDisabled', cacheDisabled=True)
            await b.send('Emulation.setDeviceMetricsOverride', width=WIDTH, height=HEIGHT,
                         deviceScaleFactor=RATIO, mobile=True)
            await b.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

            # A new player's first visit, then the returning player's seed, through IndexedDB.
            first = [await b.open(url)]
            figures['transferBytes'] = sum(b.transfer.values())
            for key, value in RETURNING.items():
                await b.command('pref set %s %d' % (key, value))
            await b.frames(10)
            await b.until('Module.tesseraFilesKept()', 'the save to reach IndexedDB')

            b.transfer.clear()
            first.append(await b.open(url))
            main = await main_screen(b)
            if main['curChapter'] != 0:
                raise Failure('the returning player starts on chapter %s' % main['curChapter'])
            await b.shot('web-main.png')
            await second_tab(port, url)
            await heap(b, 'main', figures)
            main = await open_chapter_list(b)
            await b.shot('web-list.png')
            button = stage_button(main, '1001')
            if button['cleared']:
                raise Failure('stage 1001 is cleared before it was played')
            await b.tap(button['rect'])
            await b.until('Module.tessera.command("scene").scene === "Game"', 'stage 1001')
            await b.frames(60)
            await b.shot('web-stage.png')

            # A steady stage: the game's own time per frame (update, draw, present; a frame that
            # looks as the last is not drawn again), and the heap.
            await b.js('Module.tessera.frameTimes.length = 0')
            await b.frames(180)
            times = await b.js('Module.tessera.frameTimes')
            figures['stageFrameMs'] = statistics.median(times)
            await heap(b, 'stage 1001', figures)

            await b.js('Module.tessera.frameTimes.length = 0')
            await play_stage(b, '1001')
            figures['dragFrameMs'] = statistics.median(await b.js('Module.tessera.frameTimes'))
            await b.until('Module.tessera.command("dump game").clear.popupShown',
                          'the clear popup', 20)
            await b.frames(120)
            await b.shot('web-clear.png')
            await heap(b, 'clear', figures)
            await b.frames(10)
            await b.until('Module.tesseraFilesKept()', 'the clear to reach IndexedDB')

            # The clear survives a reload.
            first.append(await b.open(url))
            main = await open_chapter_list(b)
            if not stage_button(main, '1001')['cleared']:
                raise Failure('stage 1001 is no longer cleared after a reload')
            await heap(b, 'chapter 1 list', figures)
            await chapter_tour(b, figures)
            await shared_codes(b, url)

            # Installable, and playable with the server gone.
            problems = await installable(b)
            if problems:
                raise Failure('the page does not install as a web app: %s' % problems)
            await b.until('navigator.serviceWorker.controller !== null', 'the service worker')
            await b.until('caches.keys().then(k => Promise.all(k.map(n => caches.open(n)'
                          '.then(c => c.match("tessera.wasm"))))).then(r => r.some(x => x))',
                          'the bundle in the cache')
            stop_server()
            await b.open(url)
            await main_screen(b)
            if '1001' not in (await b.command('prefs'))['prefs']:
                raise Failure('offline, the clear of stage 1001 is not in the save')
            figures['firstFrameMs'] = statistics.median(first)
            figures['firstFrames'] = first
            figures['heapMiB'] = max(v[0] for v in figures['heap'].values())
            b.reader.cancel()
    finally:
        chrome.terminate()
        chrome.wait(10)
        shutil.rmtree(profile, ignore_errors=True)
    return figures


def gzip_total():
    return sum(len(gzip.compress(p.read_bytes(), 9)) for p in BUNDLE.iterdir() if p.is_file()
               and not p.name.endswith('.gz'))


def main():
    if not (BUNDLE / 'tessera.wasm').exists():
        sys.exit('web test: no bundle in build/web (run ./web first)')
    server = subprocess.Popen([sys.executable, str(ROOT / 'scripts/web-serve.py'), str(BUNDLE),
                               '0'], stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        url = line.split(' on ')[1].strip()
        figures = asyncio.get_event_loop().run_until_complete(
            run(url, lambda: (server.terminate(), server.wait(10))))
    except Failure as e:
        print('web test: FAILED: %s' % e, file=sys.stderr)
        sys.exit(1)
    finally:
        server.terminate()
        server.wait(10)
    figures['bundleGzipBytes'] = gzip_total()
    print('web test: passed: stage 1001 cleared by touch, kept across a reload, and the '
          'installed bundle starts offline')
    print(json.dumps(figures))


if __name__ == '__main__':
    main()
