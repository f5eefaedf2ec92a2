#!/usr/bin/env node
// Runs a page in Debian's headless chromium (WebGL 2 on SwiftShader) and
// talks to it over the DevTools protocol on a pipe (--remote-debugging-pipe:
// no socket, no package to install). The page runs in real time, so a
// screenshot after N seconds shows N seconds of frames.
//
//   node web/tools/headless.js URL [--size 1280x720] [--after 4] [--shot out.png]
//        [--eval EXPR]... [--wait-for EXPR] [--timeout 60] [--file PAGEPATH=OUT]...
//
// Prints the page's console lines as "console: ..." and fails (exit 1) on an
// uncaught error in the page or when --wait-for does not come true in time.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

function parse(argv) {
  const o = { url: null, size: "1280x720", after: 0, shot: null, evals: [], waitFor: null, timeout: 60, profile: null, files: [] };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === "--size") o.size = argv[++i];
    else if (a === "--after") o.after = Number(argv[++i]);
    else if (a === "--shot") o.shot = argv[++i];
    else if (a === "--eval") o.evals.push(argv[++i]);
    else if (a === "--wait-for") o.waitFor = argv[++i];
    else if (a === "--timeout") o.timeout = Number(argv[++i]);
    // Fingers on the page: "X,Y;X,Y..." all put down together, then each
    // moved by DX,DY (--touch-move) and held until the screenshot.
    else if (a === "--touch") o.touch = argv[++i].split(";").map((p) => p.split(",").map(Number));
    else if (a === "--touch-move") o.touchMove = argv[++i].split(",").map(Number);
    else if (a === "--profile") o.profile = argv[++i];  // kept: the next run finds the page's storage
    // A file of the page's own file system, copied out at the end: PAGEPATH=OUT.
    else if (a === "--file") o.files.push(argv[++i].split("="));
    else if (!o.url) o.url = a;
    else throw new Error("unknown argument " + a);
  }
  if (!o.url) throw new Error("usage: headless.js URL [options]");
  return o;
}

class Browser {
  // `args`: more switches for chromium, after ours (the last of a switch wins).
  constructor(size, profile, args = []) {
    this.keep = !!profile;
    this.profile = profile || fs.mkdtempSync(path.join(os.tmpdir(), "rampage-chromium-"));
    fs.mkdirSync(this.profile, { recursive: true });
    // A browser that was killed leaves its lock behind; the profile is ours alone.
    for (const lock of ["SingletonLock", "SingletonSocket", "SingletonCookie"])
      fs.rmSync(path.join(this.profile, lock), { force: true });
    // Chromium's own temporary files go inside the profile and with it, not
    // one folder per run left in /tmp (a run killed before its close too).
    this.scratch = path.join(this.profile, "tmp");
    fs.mkdirSync(this.scratch, { recursive: true });
    const [w, h] = size.split("x");
    this.proc = spawn(process.env.CHROMIUM || "chromium", [
      "--headless=new", "--no-sandbox", "--remote-debugging-pipe", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required",
      `--window-size=${w},${h}`, `--user-data-dir=${this.profile}`, "--no-first-run", "--mute-audio", ...args, "about:blank",
    ], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"], detached: true, env: { ...process.env, TMPDIR: this.scratch } });
    this.out = this.proc.stdio[3];
    this.id = 0;
    this.pending = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.proc.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          message.error ? reject(new Error(message.error.message)) : resolve(message.result);
        } else {
          for (const l of this.listeners) l(message);
        }
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = ++this.id;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.out.write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
  async close() {
    const exited = new Promise((r) => this.proc.once("exit", r));
    // The browser and its helpers (GPU, renderer) are one process group.
    try { process.kill(-this.proc.pid, "SIGKILL"); } catch (e) { this.proc.kill("SIGKILL"); }
    await exited;
    try { fs.rmSync(this.scratch, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 }); }
    catch (e) { /* a helper still closing its files; the folder is in /tmp */ }
    if (!this.keep) {
      try { fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 }); }
      catch (e) { /* a helper still closing its files; the folder is in /tmp */ }
    }
  }

  // The browser's one tab, attached: navigate, evaluate, console lines.
  async openPage() {
    const { targetInfos } = await this.send("Target.getTargets");
    const target = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await this.send("Target.attachToTarget", { targetId: target.targetId, flatten: true });
    const call = (m, p) => this.send(m, p, sessionId);
    const page = {
      call,
      onConsole: null,
      errors: [],
      navigate: (url) => call("Page.navigate", { url }),
      evaluate: async (expression, awaitPromise = false) => {
        const r = await call("Runtime.evaluate", { expression, returnByValue: true, awaitPromise });
        if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text);
        return r.result.value;
      },
    };
    this.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled" && page.onConsole)
        page.onConsole(m.params.type, m.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
      if (m.method === "Runtime.exceptionThrown") {
        const d = m.params.exceptionDetails;
        page.errors.push(d.exception ? d.exception.description : d.text);
      }
    });
    await call("Runtime.enable");
    await call("Page.enable");
    return page;
  }
}

const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

async function main() {
  const o = parse(process.argv.slice(2));
  const browser = new Browser(o.size, o.profile);
  const timer = setTimeout(async () => { console.error("headless: timed out"); await browser.close(); process.exit(1); }, o.timeout * 1000);
  let failed = false;
  try {
    const page = await browser.openPage();
    page.onConsole = (type, text) => console.log("console: " + text);
    // The page's own size, whatever the window around it.
    const [width, height] = o.size.split("x").map(Number);
    await page.call("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    const started = Date.now();
    await page.navigate(o.url);
    if (o.waitFor) {
      while (!(await page.evaluate(`(() => { try { return !!(${o.waitFor}); } catch (e) { return false; } })()`))) await sleep(0.05);
      console.log(`ready after ${((Date.now() - started) / 1000).toFixed(2)} s`);
    }
    await sleep(o.after);
    if (o.touch) {
      const points = (dx, dy) => o.touch.map(([x, y], id) => ({ x: x + dx, y: y + dy, id }));
      await page.call("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points(0, 0) });
      const [mx, my] = o.touchMove || [0, 0];
      for (let k = 1; k <= 10; ++k) {
        await sleep(0.05);
        const moved = points(0, 0);
        moved[0].x += (mx * k) / 10;
        moved[0].y += (my * k) / 10;
        await page.call("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: moved });
      }
      await sleep(1);
    }
    for (const e of o.evals) {
      console.log("eval: " + JSON.stringify(await page.evaluate(e, true)));
      // A drive line runs between frames; give the page one to show it.
      await sleep(0.1);
    }
    for (const [from, to] of o.files) {
      const data = await page.evaluate(`(() => { const b = FS.readFile(${JSON.stringify(from)}); let s = "";
        for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
        return btoa(s); })()`);
      fs.writeFileSync(to, Buffer.from(data, "base64"));
    }
    if (o.shot) {
      const { data } = await page.call("Page.captureScreenshot", { format: "png" });
      fs.writeFileSync(o.shot, Buffer.from(data, "base64"));
    }
    for (const e of page.errors) console.log("page error: " + e);
    failed = page.errors.length > 0;
  } finally {
    clearTimeout(timer);
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
}

module.exports = { Browser };
if (require.main === module) main().catch((e) => { console.error("headless: " + e.message); process.exit(1); });
