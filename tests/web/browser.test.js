'use strict';
// The web build played in a real browser: Debian's chromium, software WebGL 2, a phone's screen with
// touch, served from 127.0.0.1 by the test. Usage: node --test tests/web/ (SITE and SHOTS from the
// environment: the built game's folder and where the screenshots are kept).
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {TestServer} = require('./TestServer');
const {GamePage, sleep} = require('./GamePage');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.SITE || path.join(root, 'build', 'web');
const shots = process.env.SHOTS || path.join(root, 'build', 'web-shots');
const echo = process.env.ECHO_PAGE === '1';
// The splash holds the menu back 14 s of game time; software WebGL draws a few frames a second.
const kToMenuSeconds = 150;
const kRemoteValues = {ShowAdsAndroid: true, web_test_marker: true};

let server;
let browser;

function browserArguments() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root; nowhere else is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

before(async () => {
  server = await new TestServer(site, kRemoteValues).start();
  browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                    args: browserArguments(), protocolTimeout: 600000});
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

async function playLevelOne(game) {
  await game.tap('MenuCanvas/HeaderPanel/TapToPlayButton');
  await game.settle(30);
  await game.tap('MenuCanvas/ModePanel/DayButton');
  await game.settle(30);
  await game.tap('MenuCanvas/GaragePanel/PlayButton');
  await game.settle(30);
  await game.tap('MenuCanvas/LevelsPanel/Grid/Level01');
  await game.settle(20);
  await game.tap('MenuCanvas/LevelsPanel/PlayButton');
  await game.waitForScene(2, 120);
}

let visitor;  // the first visit's tab, reloaded by the next test

test('a fresh visit reaches the menu by itself and completes level 1 by touch', {timeout: 900000}, async () => {
  const context = await browser.createBrowserContext();
  visitor = await GamePage.open(context, server.url(), {echo});
  await visitor.waitForScene(1, kToMenuSeconds);
  assert.ok((await visitor.shot(shots, 'menu')) > 8, 'the menu screenshot is not blank');
  assert.strictEqual(await visitor.prefs('LevelLock1'), null, 'a fresh visitor has level 2 locked');
  const cashBefore = (await visitor.prefs('cash')) || 0;

  await playLevelOne(visitor);
  await visitor.settle(30);
  assert.ok((await visitor.shot(shots, 'level')) > 8, 'the level screenshot is not blank');

  // The pedal held by a finger moves the car.
  const startLine = await visitor.ask('get Vehicles/Comet', /pos=\(([-\d.]+),([-\d.]+),([-\d.]+)\)/);
  await visitor.hold('HUD/OnScreenControls/Gas', 2500);
  const movedLine = await visitor.ask('get Vehicles/Comet', /pos=\(([-\d.]+),([-\d.]+),([-\d.]+)\)/);
  const moved = Math.hypot(movedLine[1] - startLine[1], movedLine[3] - startLine[3]);
  assert.ok(moved > 0.5, `the car moved ${moved} m under the held pedal`);

  // The autopilot finishes the level with the kit's own inputs.
  const ending = await visitor.ask('bot', /^bot: (complete|fail|timeup) after/, 600);
  assert.strictEqual(ending[1], 'complete');
  const deadline = Date.now() + 60000;
  while ((await visitor.prefs('LevelLock1')) !== 1) {
    if (Date.now() > deadline) throw new Error('the completion was not stored');
    await sleep(1000);
  }
  visitor.cash = await visitor.prefs('cash');
  assert.ok(visitor.cash > cashBefore, `cash went from ${cashBefore} to ${visitor.cash}`);
  await visitor.persisted();
});

test('a reload keeps the cash and the unlocked level', {timeout: 600000}, async () => {
  assert.ok(visitor, 'the first visit ran');
  await visitor.reload();
  await visitor.waitForScene(1, kToMenuSeconds);
  assert.strictEqual(await visitor.prefs('LevelLock1'), 1);
  assert.strictEqual(await visitor.prefs('cash'), visitor.cash);
});

test('a damaged store in the browser is set aside and the game starts', {timeout: 600000}, async () => {
  assert.ok(visitor, 'the first visit ran');
  await visitor.page.evaluate(() => {
    const folder = '/data/stuntpark';
    for (const name of FS.readdir(folder))
      if (name.startsWith('prefs')) FS.writeFile(`${folder}/${name}`, 'not a store at all '.repeat(400));
    Module.persistData();
  });
  await visitor.persisted();
  await visitor.reload();
  await visitor.waitForLine(/prefs: .*moved it to/, kToMenuSeconds);
  await visitor.waitForScene(1, kToMenuSeconds);
  assert.strictEqual(await visitor.prefs('LevelLock1'), null, 'the game started on a fresh store');
  await visitor.page.browserContext().close();
});

test('a remote configuration served by the test server is applied', {timeout: 600000}, async () => {
  const context = await browser.createBrowserContext();
  const address = encodeURIComponent(server.url('config/values'));
  const game = await GamePage.open(context, server.url(`index.html?remote-config-url=${address}`), {echo});
  await game.waitForLine(/New settings loaded this session/, kToMenuSeconds);
  const request = server.configRequests.find((r) => r.where === '/config/values');
  assert.ok(request && JSON.parse(request.body).playerId, 'the game posted its attributes with a player id');
  const cached = await game.page.evaluate(() => FS.readFile('/data/stuntpark/remoteconfig-cache.json', {encoding: 'utf8'}));
  assert.deepStrictEqual(JSON.parse(cached), kRemoteValues);
  await context.close();
});

test('a stalled remote configuration makes no frame wait', {timeout: 600000}, async () => {
  const context = await browser.createBrowserContext();
  const address = encodeURIComponent(server.url('config/stall'));
  const game = await GamePage.open(context, server.url(`index.html?remote-config-url=${address}`), {echo});
  const asked = Date.now();
  while (!server.configRequests.some((r) => r.where === '/config/stall')) {
    if (Date.now() - asked > kToMenuSeconds * 1000) throw new Error('the game never asked for its configuration');
    await sleep(200);
  }
  const first = await game.frameNumber();
  await sleep(3000);
  const later = await game.frameNumber();
  assert.ok(later - first >= 6, `${later - first} frames drawn in 3 s while the answer was held back`);
  await context.close();
});
