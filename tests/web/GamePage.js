'use strict';
// One visitor's tab on the game: a phone's screen with touch, the game's console reached through the
// page (its output read from the page's log), and taps placed where the console says a UI object is.
const fs = require('fs');
const path = require('path');

// A phone held sideways: 915x412 CSS pixels at a device pixel ratio of 2.625.
const kPhone = {width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class GamePage {
  static async open(context, url, options = {}) {
    const game = new GamePage(await context.newPage(), options);
    await game.page.setViewport(kPhone);
    await game.page.goto(url);
    await game.quietAds();
    return game;
  }

  async reload() {
    this.lines = [];
    await this.page.reload();
    await this.quietAds();
  }

  /// No full-screen ad over the game at a moment the taps cannot foresee: the ad network finds none.
  async quietAds() {
    await this.command('ads fill never');
    await this.ask('ads', /^ads: initialised=/);
  }

  constructor(page, {echo = false} = {}) {
    this.page = page;
    this.lines = [];
    page.on('console', (message) => {
      for (const line of message.text().split('\n')) {
        this.lines.push(line);
        if (echo) console.log(`  page: ${line}`);
      }
    });
    page.on('pageerror', (error) => this.lines.push(`pageerror: ${error.message}`));
  }

  /// The first line from `from` on that matches, once it has come; throws after `seconds`.
  async waitForLine(pattern, seconds, from = 0) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      for (let i = from; i < this.lines.length; ++i) {
        const found = this.lines[i].match(pattern);
        if (found) return found;
      }
      const crash = this.lines.find((line) => line.startsWith('pageerror:') || /^Aborted\(/.test(line));
      if (crash) throw new Error(`the game stopped: ${crash}`);
      if (Date.now() > deadline) throw new Error(`no line like ${pattern} within ${seconds} s`);
      await sleep(100);
    }
  }

  async command(line) {
    await this.page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 120000});
    await this.page.evaluate((text) => Module.command(text), line);
  }

  /// Runs a console line and waits for the output line that answers it.
  async ask(line, pattern, seconds = 60) {
    const from = this.lines.length;
    await this.command(line);
    return this.waitForLine(pattern, seconds, from);
  }

  async scene() {
    return Number((await this.ask('static scene', /^scene = (\d+)/))[1]);
  }

  async waitForScene(index, seconds) {
    const deadline = Date.now() + seconds * 1000;
    while ((await this.scene()) !== index) {
      if (Date.now() > deadline) throw new Error(`scene ${index} not reached within ${seconds} s`);
      await sleep(1000);
    }
  }

  /// Lets `frames` frames pass in the game (a panel's zoom), whatever the page's frame rate.
  async settle(frames) {
    await this.command(`frames ${frames}`);
    await this.ask('static timescale', /^timescale = /);
  }

  async prefs(key) {
    const found = await this.ask(`prefs get ${key}`, new RegExp(`^${key} (= (-?[\\d.]+)|absent)`));
    return found[2] === undefined ? null : Number(found[2]);
  }

  /// Where a finger taps the UI object at `objectPath`, in the page's CSS pixels.
  async locate(objectPath) {
    const escaped = objectPath.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const found = await this.ask(`locate ${objectPath}`, new RegExp(`^${escaped} at \\(([\\d.]+),([\\d.]+)\\)`));
    return {x: Number(found[1]) / kPhone.deviceScaleFactor, y: Number(found[2]) / kPhone.deviceScaleFactor};
  }

  async tap(objectPath) {
    const at = await this.locate(objectPath);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  /// A finger held down on the UI object for `ms`.
  async hold(objectPath, ms) {
    const at = await this.locate(objectPath);
    await this.page.touchscreen.touchStart(at.x, at.y);
    await sleep(ms);
    await this.page.touchscreen.touchEnd();
  }

  async frameNumber() {
    return this.page.evaluate(() => Browser.mainLoop.currentFrameNumber);
  }

  /// Waits until what the game stored has reached IndexedDB.
  async persisted() {
    await this.page.waitForFunction(() => !Module.persisting(), {timeout: 30000});
  }

  /// A screenshot kept in `folder`; returns how much it varies (0: a blank, one-colour picture).
  async shot(folder, name) {
    fs.mkdirSync(folder, {recursive: true});
    const file = path.join(folder, `${name}.png`);
    const png = await this.page.screenshot({path: file});
    return pictureSpread(this.page.browserContext(), png);
  }
}

/// The standard deviation of a PNG's brightness over a grid of samples, measured in a page of its own.
async function pictureSpread(context, png) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const draw = canvas.getContext('2d');
      draw.drawImage(image, 0, 0);
      const {data} = draw.getImageData(0, 0, image.width, image.height);
      const values = [];
      for (let i = 0; i < data.length; i += 4 * 97) values.push((data[i] + data[i + 1] + data[i + 2]) / 3);
      const mean = values.reduce((a, b) => a + b, 0) / values.length;
      return Math.sqrt(values.reduce((a, b) => a + (b - mean) ** 2, 0) / values.length);
    }, Buffer.from(png).toString('base64'));
  } finally {
    await page.close();
  }
}

module.exports = {GamePage, sleep};
