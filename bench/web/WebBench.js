'use strict';
// Measures the web build (not a test: figures, no pass or fail): its download size compressed, the
// time from page load to the first frame and to the first menu frame on a phone's screen, and frames a
// second driving level 1 in headless Chromium (software WebGL) at 1280x720 and at the phone's pixels.
// Usage: node bench/web/WebBench.js SITE   (prints one line per figure)
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const {TestServer} = require('../../tests/web/TestServer');
const {GamePage, sleep} = require('../../tests/web/GamePage');

const site = path.resolve(process.argv[2] || 'build/web');
const kPhone = {width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true};
const kDesktop = {width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false};

function gzipSize() {
  let raw = 0;
  let packed = 0;
  for (const name of fs.readdirSync(site)) {
    const data = fs.readFileSync(path.join(site, name));
    raw += data.length;
    packed += zlib.gzipSync(data, {level: 9}).length;
  }
  return {raw, packed};
}

async function visit(browser, server, viewport, toMenu) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const game = new GamePage(page);
  await page.setViewport(viewport);
  const start = Date.now();
  await page.goto(server.url());
  // As a returning player would see it: no full-screen ad holds the splash.
  await game.quietAds();
  await game.waitForLine(/scene loaded: Splash/, 120);
  // The splash has drawn once its second frame is under way.
  await page.waitForFunction(() => Browser.mainLoop.currentFrameNumber >= 2, {timeout: 120000});
  const firstFrame = Date.now() - start;
  if (!toMenu) return {context, game, firstFrame};
  await game.waitForLine(/scene loaded: Menu/, 300);
  const loaded = await game.frameNumber();
  await page.waitForFunction((n) => Browser.mainLoop.currentFrameNumber > n, {timeout: 120000}, loaded);
  const menu = Date.now() - start;
  return {context, game, firstFrame, menu};
}

async function drivingFps(game, seconds) {
  await game.command('load 2');
  await game.settle(30);
  await game.command('drive 1 0 0');
  await game.settle(10);
  const first = await game.frameNumber();
  const start = Date.now();
  await sleep(seconds * 1000);
  const frames = (await game.frameNumber()) - first;
  return frames / ((Date.now() - start) / 1000);
}

(async () => {
  const size = gzipSize();
  console.log(`download: ${(size.raw / 1048576).toFixed(2)} MiB, ${(size.packed / 1048576).toFixed(2)} MiB gzip -9`);
  const server = await new TestServer(site, {}).start();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                          args, protocolTimeout: 600000});
  try {
    const phone = await visit(browser, server, kPhone, true);
    console.log(`phone ${kPhone.width}x${kPhone.height} @${kPhone.deviceScaleFactor}: first frame ${phone.firstFrame} ms, ` +
                `first menu frame ${phone.menu} ms after the page load`);
    console.log(`phone: level 1 driving ${(await drivingFps(phone.game, 10)).toFixed(1)} frames/s`);
    await phone.context.close();
    const desktop = await visit(browser, server, kDesktop, false);
    console.log(`1280x720: level 1 driving ${(await drivingFps(desktop.game, 10)).toFixed(1)} frames/s`);
    await desktop.context.close();
  } finally {
    await browser.close();
    await server.stop();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
