#!/usr/bin/env node
// The browser build beside the desktop build, in one run: the same level,
// played by the bot, at the same window size, the desktop on llvmpipe under
// a virtual X display and the page in headless chromium on SwiftShader. Each
// gets its own half of the cores, so neither steals the other's rasteriser
// threads, and both face whatever else the machine is doing at that moment.
//
//   node web/tools/framerate.js --url http://127.0.0.1:PORT/ --rampage build/rampage
//        [--level "Dino City 9"] [--size 1280x720] [--seconds 12] [--quality 2] [--cores FIRST-LAST]
//   node web/tools/framerate.js --raster --url ... --rampage build/rampage_raster_floor [--size] [--seconds] [--cores]
//
// --raster runs the same GL work in both instead of the game (window/tools/RasterFloor.cpp):
// what the two software rasterisers themselves give, kind of work by kind.
//
// Both print the game's own --stats line at the end; a frame is counted from
// one frame's start to the next (in the page that includes the browser's own
// drawing of the frame).
"use strict";
const { spawn } = require("child_process");
const os = require("os");
const { Browser } = require("./headless.js");

function parse(argv) {
  const o = { url: null, rampage: null, level: "Dino City 9", size: "1280x720", seconds: 12, quality: 2, cores: null, raster: false, angle: "swiftshader" };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(a + " needs a value");
      return argv[++i];
    };
    if (a === "--url") o.url = value();
    else if (a === "--rampage") o.rampage = value();
    else if (a === "--level") o.level = value();
    else if (a === "--size") o.size = value();
    else if (a === "--seconds") o.seconds = Number(value());
    else if (a === "--quality") o.quality = Number(value());
    else if (a === "--raster") o.raster = true;
    else if (a === "--angle") o.angle = value();
    // The cores to share out (default: all of them), e.g. 2-13 to keep off 0 and 1.
    else if (a === "--cores") {
      const m = value().match(/^(\d+)-(\d+)$/);
      if (!m || Number(m[2]) <= Number(m[1])) throw new Error("--cores is FIRST-LAST, two cores or more");
      o.cores = [Number(m[1]), Number(m[2])];
    }
    else throw new Error("unknown argument " + a);
  }
  if (!o.url || !o.rampage) throw new Error("usage: framerate.js --url URL --rampage PATH [options]");
  if (!/^\d+x\d+$/.test(o.size)) throw new Error("--size is WxH");
  if (!(o.seconds > 0)) throw new Error("--seconds is a positive number");
  return o;
}

// "frames 572  fps 37.8  frame 26.45 ms ..." -> { frames, ms }
function statsOf(line) {
  const m = line && line.match(/^frames (\d+)\s+fps [\d.]+\s+frame ([\d.]+) ms/);
  return m ? { frames: Number(m[1]), ms: Number(m[2]), line } : null;
}

// "raster fill 42.03 ms over 148 frames" -> ["fill", { frames, ms }]
function rasterOf(line) {
  const m = line.match(/^raster (\w+) ([\d.]+) ms over (\d+) frames/);
  return m ? [m[1], { ms: Number(m[2]), frames: Number(m[3]) }] : null;
}

// Every kind's figures, once the run printed them all.
function rasterStats(lines) {
  if (!lines.includes("raster done")) return null;
  return Object.fromEntries(lines.map(rasterOf).filter(Boolean));
}

function cores(first, count) {
  return `${first}-${first + count - 1}`;
}

// `ready(side, start)`: with --raster, called once the side is up, with what starts it.
function runDesktop(o, first, half, ready) {
  return new Promise((resolve, reject) => {
    const game = ["play", "--size", o.size, "--quality", String(o.quality), "--level", ...o.level.split(" "), "--autoplay",
      "--uncapped", "--stats", "--after", String(o.seconds), "--seed", "7"];
    const args = ["-c", cores(first, half), "xvfb-run", "-a", "-s", `-screen 0 ${o.size}x24`, o.rampage,
      ...(o.raster ? [String(o.seconds), o.size, "wait"] : game)];
    const child = spawn("taskset", args, { env: { ...process.env, LP_NUM_THREADS: String(half) }, stdio: [o.raster ? "pipe" : "ignore", "pipe", "pipe"] });
    let out = "";
    let up = false;
    child.stdout.on("data", (d) => {
      out += d;
      if (o.raster && !up && out.includes("raster renderer")) {
        up = true;
        ready("desktop", () => child.stdin.write("go\n"));
      }
    });
    child.stderr.on("data", () => {});
    child.on("error", reject);
    child.on("exit", (code) => {
      const lines = out.split("\n");
      const stats = o.raster ? rasterStats(lines) : statsOf(lines.find((l) => l.startsWith("frames ")));
      stats ? resolve(stats) : reject(new Error(`the desktop build printed no frame figures (exit ${code})`));
    });
  });
}

async function runPage(o, ready) {
  const [width, height] = o.size.split("x").map(Number);
  const browser = new Browser(o.size, null, [`--use-angle=${o.angle}`]);
  try {
    const page = await browser.openPage();
    let stats = null;
    const lines = [];
    page.onConsole = (type, text) => {
      lines.push(text);
      if (o.raster && text.startsWith("raster renderer")) ready("page", () => page.evaluate("window.rasterGo = true"));
      stats = stats || (o.raster ? rasterStats(lines) : statsOf(text));
    };
    await page.call("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    const query = `fresh&seed=7&ads=nofill&promo-url=&autoplay&stats&after=${o.seconds}&quality=${o.quality}` +
      `&level=${o.level.replace(/ /g, "+")}`;
    const target = o.raster ? `rampage_raster_floor.html?${o.seconds}&${o.size}&wait` : "index.html?" + query;
    await page.navigate(new URL(target, o.url).href);
    // Real time: a slow page takes longer than its seconds of game time.
    const deadline = Date.now() + (o.seconds * 10 + 60) * 1000;
    while (!stats && page.errors.length === 0 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 200));
    if (page.errors.length) throw new Error("the page failed: " + page.errors[0]);
    if (!stats) throw new Error("the page printed no frame figures in time");
    return stats;
  } finally {
    await browser.close();
  }
}

async function main() {
  const o = parse(process.argv.slice(2));
  const [first, last] = o.cores || [0, os.cpus().length - 1];
  const half = Math.max(1, Math.floor((last - first + 1) / 2));
  // This process, and so the browser it starts, keeps to the upper half.
  await new Promise((resolve, reject) => {
    const pin = spawn("taskset", ["-a", "-p", "-c", cores(first + half, half), String(process.pid)], { stdio: "ignore" });
    pin.on("error", reject);
    pin.on("exit", (code) => (code === 0 ? resolve() : reject(new Error("taskset failed"))));
  });
  // The raster runs wait until both are up, then start together.
  const starts = {};
  const ready = (side, start) => {
    starts[side] = start;
    if (starts.desktop && starts.page) for (const s of Object.values(starts)) s();
  };
  // On Mesa the page's llvmpipe gets as many threads as the desktop's.
  process.env.LP_NUM_THREADS = String(half);
  const [desktop, page] = await Promise.all([runDesktop(o, first, half, ready), runPage(o, ready)]);
  const pageRasteriser = o.angle === "swiftshader" ? "SwiftShader" : `ANGLE ${o.angle}`;
  if (o.raster) {
    console.log(`the same GL work in both, ${o.size}, ${o.seconds} s a kind, ${half} cores each, every frame finished, page on ${pageRasteriser}`);
    for (const kind of Object.keys(desktop)) {
      const d = desktop[kind];
      const p = page[kind];
      if (!p) throw new Error("the page printed no figures for " + kind);
      console.log(`${kind.padEnd(9)} desktop ${d.ms.toFixed(2)} ms, browser ${p.ms.toFixed(2)} ms, browser / desktop ${(p.ms / d.ms).toFixed(2)}`);
    }
    return;
  }
  console.log(`level ${o.level}, ${o.size}, quality ${o.quality}, ${o.seconds} s of play, ${half} cores each`);
  console.log(`desktop (llvmpipe):     ${desktop.ms.toFixed(2)} ms a frame over ${desktop.frames} frames`);
  console.log(`browser (${pageRasteriser}):  ${page.ms.toFixed(2)} ms a frame over ${page.frames} frames`);
  console.log(`browser / desktop:      ${(page.ms / desktop.ms).toFixed(2)}`);
}

main().catch((e) => { console.error("framerate: " + e.message); process.exit(1); });
