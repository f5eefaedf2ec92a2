#!/usr/bin/env node
// The page as a phone meets it, in headless chromium (web/tools/headless.js):
// - its drawing buffer follows the device's pixel ratio through resizes and
//   turns of the screen, and a click or a tap still lands on the button under it;
// - a browser that refuses storage still boots and plays, and the game says
//   once, in its own UI, that progress is not being saved;
// - sound is held until the first gesture (a click, a touch's end, a key) and
//   then the game's mix reaches Web Audio.
//
//   node web/tools/page-checks.js URL [NAME...]   (URL: where build-web/ is served)
//
// Prints one line a check and "browser: N passed, M failed"; exit 1 on a failure.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser } = require("./headless.js");

// Every browser's profile, and whatever chromium puts in its temporary
// folder, lives in one folder of ours, removed at the end.
const kScratch = fs.mkdtempSync(path.join(os.tmpdir(), "rampage-page-checks-"));
process.env.TMPDIR = kScratch;
let profiles = 0;

const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));
const kQuery = "index.html?fresh&seed=7&ads=nofill&promo-url=";
const kNotSaved = "Progress is not being saved in this browser";

class CheckFailed extends Error {}
function expect(ok, what) {
  if (!ok) throw new CheckFailed(what);
}

// One page in its own browser (and profile, gone after): `body` acts on it.
// Any uncaught error in the page fails the check.
async function withPage(base, { width = 1280, height = 720, scale = 1, args = [], before, query }, body) {
  const browser = new Browser(`${width}x${height}`, path.join(kScratch, `profile-${++profiles}`), args);
  try {
    const page = await browser.openPage();
    page.lines = [];
    page.onConsole = (type, text) => page.lines.push(text);
    await page.call("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile: false });
    if (before) await page.call("Page.addScriptToEvaluateOnNewDocument", { source: before });
    await page.navigate(base + kQuery + query);
    expect(await until(page, "Module.driveReady", 60), "the page did not start");
    await body(page);
    expect(page.errors.length === 0, "uncaught in the page: " + page.errors.join("; "));
  } finally {
    await browser.close();
  }
}

// Polls `expression` in the page until it is true or `seconds` pass.
async function until(page, expression, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await page.evaluate(`(() => { try { return !!(${expression}); } catch (e) { return false; } })()`)) return true;
    if (Date.now() > end) return false;
    await sleep(0.05);
  }
}

const drive = (page, line) => page.evaluate(`Module.drive(${JSON.stringify(line)})`);
const buttons = async (page) => (await drive(page, "buttons")).split("\n").map((l) => l.replace(/^- /, ""));

// Real input through the browser, at CSS pixels of the page.
async function click(page, x, y) {
  await page.call("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
  for (const type of ["mousePressed", "mouseReleased"])
    await page.call("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
}
async function tap(page, x, y) {
  await page.call("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await sleep(0.1);
  await page.call("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}
async function key(page) {
  // A letter: a modifier key alone is no gesture to a browser.
  for (const type of ["keyDown", "keyUp"])
    await page.call("Input.dispatchKeyEvent", { type, key: "a", code: "KeyA", windowsVirtualKeyCode: 65, text: type === "keyDown" ? "a" : undefined });
}

async function resize(page, width, height, scale) {
  const portrait = height > width;
  await page.call("Emulation.setDeviceMetricsOverride", {
    width, height, deviceScaleFactor: scale, mobile: false,
    screenOrientation: { type: portrait ? "portraitPrimary" : "landscapePrimary", angle: portrait ? 0 : 90 },
  });
}
const bufferIs = (w, h) => `canvas.width === ${w} && canvas.height === ${h}`;

// Rows of the notices' amber frame on screen: rows of the band under the top
// row of buttons (where the game shows its notices) that are amber across
// most of the notice's width, from a screenshot of the page.
// Runs `body` in the page over a screenshot drawn into the 2D context `g`
// (its size in bitmap.width and bitmap.height) and gives what it returns.
async function onScreenshot(page, body) {
  const { data } = await page.call("Page.captureScreenshot", { format: "png" });
  return page.evaluate(`(async () => {
    const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64,${data}")).blob());
    const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    g.drawImage(bitmap, 0, 0);
    ${body}
  })()`, true);
}
async function noticeFrameRows(page) {
  return onScreenshot(page, `
    const w = bitmap.width, top = Math.round(bitmap.height * 0.1), bottom = Math.round(bitmap.height * 0.3);
    const d = g.getImageData(0, top, w, bottom - top).data;
    let rows = 0;
    for (let y = 0; y < bottom - top; ++y) {
      let amber = 0;
      for (let x = Math.round(w * 0.3); x < Math.round(w * 0.7); ++x) {
        const i = 4 * (y * w + x);
        if (Math.abs(d[i] - 250) < 12 && Math.abs(d[i + 1] - 190) < 14 && d[i + 2] < 60) ++amber;
      }
      if (amber > w * 0.3) ++rows;
    }
    return rows;`);
}
// The mean colour of a small square of a screenshot around (fx, fy), in
// fractions of the page.
async function colourAt(page, fx, fy) {
  return onScreenshot(page, `
    const side = 8, d = g.getImageData(Math.round(${fx} * bitmap.width) - side / 2, Math.round(${fy} * bitmap.height) - side / 2, side, side).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += d[i + k];
    return sum.map((v) => Math.round(v / (side * side)));`);
}
// The menu's slate buttons (Exit, Settings), not the sky behind them.
const isSlate = ([r, g, b]) => r < 130 && g < 150 && b > r + 15;

const noticeLogged = (page) => page.lines.filter((l) => l.includes(kNotSaved)).length;

// Ways a browser refuses storage, each injected before the page's own scripts.
const kRefusals = {
  // A browser with IndexedDB switched off.
  "no IndexedDB": `Object.defineProperty(window, "indexedDB", { value: undefined });`,
  // A private window that forbids IndexedDB outright.
  "open throws": `IDBFactory.prototype.open = function () {
      throw new DOMException("The user denied permission to access the database.", "SecurityError"); };`,
  // A private window whose open request fails (as Firefox's did).
  "open fails": `IDBFactory.prototype.open = function () {
      const request = new EventTarget();
      request.error = new DOMException("A mutation operation was attempted on a database that did not allow mutations.", "InvalidStateError");
      setTimeout(() => { const e = new Event("error", { cancelable: true }); if (request.onerror) request.onerror.call(request, e); }, 0);
      return request; };`,
  // No quota left for the game's saves: each write throws.
  "write throws": `{ const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        if (this.name === "FILE_DATA") throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        return put.apply(this, a); }; }`,
  // No quota left: the write goes through and its transaction aborts after,
  // as a browser's does when the commit finds no room.
  "write aborts": `{ const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        const request = put.apply(this, a);
        const transaction = this.transaction;
        if (this.name === "FILE_DATA") request.addEventListener("success", () => transaction.abort());
        return request; }; }`,
};

const checks = {
  // Twice the CSS size on a screen of two pixels a CSS pixel; the settings
  // button (top right) opens its panel to a click, and after the screen
  // turns and turns back the panel's Close button closes it to a tap. A
  // screen of four pixels a CSS pixel gets three.
  async "pixel ratio"(base) {
    await withPage(base, { scale: 2, query: "&scene=MainMenu" }, async (page) => {
      expect(await until(page, bufferIs(2560, 1440), 5),
             "the drawing buffer is " + (await page.evaluate("canvas.width + 'x' + canvas.height")) + " for 1280x720 CSS pixels at ratio 2");
      await sleep(0.5);
      // The game draws the whole buffer: its corner buttons are in the corners.
      for (const [fx, fy] of [[0.025, 0.08], [0.897, 0.08]]) {
        const colour = await colourAt(page, fx, fy);
        expect(isSlate(colour), `no button at (${fx}, ${fy}) of the page: ${colour}`);
      }
      await click(page, 0.94 * 1280, 0.08 * 720);
      expect(await until(page, "Module.drive('buttons').includes('Wiring.CloseSettings')", 5), "the click missed the settings button");
      await resize(page, 720, 1280, 2);
      expect(await until(page, bufferIs(1440, 2560), 5), "the drawing buffer did not follow the turn to portrait");
      await resize(page, 960, 540, 2);
      expect(await until(page, bufferIs(1920, 1080), 5), "the drawing buffer did not follow the turn back");
      await sleep(0.3);
      await tap(page, 0.5 * 960, 0.767 * 540);
      expect(await until(page, "!Module.drive('buttons').includes('Wiring.CloseSettings')", 5), "the tap missed the Close button");
      // A ratio past the cap draws at the cap.
      await resize(page, 960, 540, 4);
      expect(await until(page, bufferIs(2880, 1620), 5),
             "the drawing buffer is " + (await page.evaluate("canvas.width + 'x' + canvas.height")) + " for 960x540 CSS pixels at ratio 4");
    });
  },
  // Each refusal: the level plays, the coins written stay in memory, the
  // notice shows in the game's own UI and is gone a few seconds later, and
  // the game was told once however many writes failed.
  async "storage refused"(base) {
    for (const [name, script] of Object.entries(kRefusals)) {
      await withPage(base, { before: script, query: "&level=Dino+City+0" }, async (page) => {
        expect(await page.evaluate("!document.getElementById('notice')"), `${name}: the page shows a notice of its own`);
        expect((await drive(page, "setpref Earning int 4321")) === "ok", `${name}: setpref`);
        expect(await until(page, `Module.savePending() === false`, 10), `${name}: a write never finished`);
        const deadline = Date.now() + 10000;
        while (noticeLogged(page) === 0 && Date.now() < deadline) await sleep(0.05);
        expect(noticeLogged(page) === 1, `${name}: the game was not told that nothing is saved`);
        expect((await noticeFrameRows(page)) >= 2, `${name}: no notice on screen`);
        expect((await drive(page, "press Wiring.CloseInstructions")) === "ok", `${name}: the level did not start`);
        expect((await drive(page, "attack")) === "ok", `${name}: no attack`);
        await drive(page, "setpref Earning int 4322");
        await sleep(4);
        expect(await until(page, `Module.savePending() === false`, 10), `${name}: a later write never finished`);
        expect((await drive(page, "pref Earning")) === "ok int 4322", `${name}: the coins were not kept in memory`);
        expect((await drive(page, "scene")) === "ok GamePlay", `${name}: the level ended`);
        expect(noticeLogged(page) === 1, `${name}: the game was told ${noticeLogged(page)} times`);
        expect((await noticeFrameRows(page)) === 0, `${name}: the notice stayed on screen`);
      });
    }
  },
  // Sound waits for a gesture; after one (each kind that a phone or a
  // desktop gives first) the context runs and the mix reaches Web Audio:
  // the settings button clicks, pressed by the gesture or by a click after.
  async "sound"(base) {
    const settings = (page) => click(page, 0.94 * 1280, 0.08 * 720);
    const gestures = {
      click: { gesture: settings, then: async () => {} },
      tap: { gesture: (page) => tap(page, 0.94 * 1280, 0.08 * 720), then: async () => {} },
      key: { gesture: key, then: settings },
    };
    for (const [name, { gesture, then }] of Object.entries(gestures)) {
      await withPage(base, { args: ["--autoplay-policy=document-user-activation-required"], query: "&scene=MainMenu" }, async (page) => {
        await sleep(0.5);
        const state = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
        const before = await state();
        expect(before === "suspended" || before === "none", `${name}: sound ${before} before any input`);
        // A tap on the graph after the game's own node: what reaches the speakers.
        await page.evaluate(`(() => {
          const SDL2 = Module.SDL2;
          const analyser = SDL2.audioContext.createAnalyser();
          analyser.fftSize = 2048;
          SDL2.audio.scriptProcessorNode.connect(analyser);
          const samples = new Float32Array(analyser.fftSize);
          window.rampagePeak = 0;
          setInterval(() => {
            analyser.getFloatTimeDomainData(samples);
            for (const v of samples) window.rampagePeak = Math.max(window.rampagePeak, Math.abs(v));
          }, 10);
        })()`);
        await sleep(0.3);
        const silentPeak = await page.evaluate("window.rampagePeak");
        expect(silentPeak === 0, `${name}: samples before any input (peak ${silentPeak})`);
        await gesture(page);
        expect(await until(page, "Module.SDL2.audioContext.state === 'running'", 5), `${name}: sound is ${await state()} after the gesture`);
        await then(page);
        expect(await until(page, "window.rampagePeak > 0.01", 5), `${name}: the mix stayed silent (peak ${await page.evaluate("window.rampagePeak")})`);
      });
    }
  },
};

async function main() {
  const [base, ...only] = process.argv.slice(2);
  if (!base) throw new Error("usage: page-checks.js URL [NAME...]");
  let passed = 0, failed = 0;
  for (const [name, check] of Object.entries(checks)) {
    if (only.length && !only.includes(name)) continue;
    try {
      await check(base.endsWith("/") ? base : base + "/");
      console.log(`ok   ${name}`);
      ++passed;
    } catch (e) {
      console.log(`FAIL ${name}: ${e instanceof CheckFailed ? e.message : e.stack}`);
      ++failed;
    }
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  fs.rmSync(kScratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error("page-checks: " + e.message);
  fs.rmSync(kScratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  process.exit(1);
});
