#!/usr/bin/env node
// `rampage drive` on standard input and output, played by the browser build
// in headless chromium: the same options, lines and replies, so that what
// drives the desktop binary (the end-to-end tests) drives the page.
//
//   web/tools/rampage-web.js drive [options of rampage drive]
//
// It serves build-web/ (RAMPAGE_WEB_DIR) on 127.0.0.1 itself, opens the page
// with ?drive&OPTIONS and hands each input line to Module.drive. The page's
// saves live in a chromium profile kept per --data-dir, so a second run with
// the same folder finds them, as a second `rampage drive` would.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { Browser } = require("./headless.js");

// Resolves once no write to IndexedDB is under way.
const kSaved = 'new Promise((done) => { const poll = () => Module.savePending() ? setTimeout(poll, 5) : done(1); poll(); })';

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function serve(root, port) {
  const server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                         "Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp" });
    fs.createReadStream(file).pipe(res);
  });
  // The page's storage belongs to its origin, port included: one port per
  // data folder keeps a second run's page on the first one's saves.
  return new Promise((resolve, reject) => {
    let tries = 0;
    server.on("error", (e) => {
      if (e.code !== "EADDRINUSE" || ++tries > 20) return reject(e);
      server.listen(port + tries, "127.0.0.1");
    });
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

// The options as URL parameters, one an option (see web/shell.html).
function query(args) {
  const parts = ["drive"];
  for (let i = 0; i < args.length; ++i) {
    const a = args[i];
    if (!a.startsWith("--")) { parts.push(encodeURIComponent(a)); continue; }
    const key = encodeURIComponent(a.slice(2));
    if (a === "--fresh" || i + 1 >= args.length || (args[i + 1].startsWith("--") && args[i + 1] !== "--")) parts.push(key);
    else parts.push(key + "=" + encodeURIComponent(args[++i]));
  }
  return "?" + parts.join("&");
}

// A profile outlives its run so that the next run with the same data folder
// finds the saves; once that folder is gone (a test's scratch folder) and the
// profile has not been used for a while, nothing can find it again.
function pruneProfiles(profiles, keep) {
  let names = [];
  try { names = fs.readdirSync(profiles); } catch (e) { return; }
  const stale = Date.now() - 10 * 60 * 1000;
  for (const name of names) {
    if (name === keep) continue;
    const dir = path.join(profiles, name);
    try {
      const marker = path.join(dir, "rampage-data-dir");
      const folder = fs.readFileSync(marker, "utf8");
      if (folder === "" || fs.existsSync(folder) || fs.statSync(marker).mtimeMs > stale) continue;
      fs.rmSync(dir, { recursive: true, force: true });
    } catch (e) { /* another run's profile, being made or removed */ }
  }
}

async function main() {
  const argv = process.argv.slice(2);
  if (argv[0] !== "drive") { console.log("error this wrapper runs only `drive`"); process.exit(2); }
  const args = argv.slice(1);
  const root = path.resolve(process.env.RAMPAGE_WEB_DIR || path.join(__dirname, "..", "..", "build-web"));
  const d = args.indexOf("--data-dir");
  const key = crypto.createHash("sha1").update(d >= 0 && d + 1 < args.length ? path.resolve(args[d + 1]) : "default").digest("hex").slice(0, 16);
  const profiles = path.join(os.tmpdir(), "rampage-web-profiles");
  const profile = path.join(profiles, key);
  pruneProfiles(profiles, key);
  fs.mkdirSync(profile, { recursive: true });
  fs.writeFileSync(path.join(profile, "rampage-data-dir"), d >= 0 && d + 1 < args.length ? path.resolve(args[d + 1]) : "");
  const server = await serve(root, 20000 + (parseInt(key.slice(0, 8), 16) % 20000));
  const browser = new Browser("1280x720", profile);
  const finish = async (code) => { await browser.close(); server.close(); process.exit(code); };
  try {
    const page = await browser.openPage();
    const boot = [];
    page.onConsole = (type, text) => { if (type === "log") boot.push(text); else process.stderr.write(text + "\n"); };
    await page.navigate(`http://127.0.0.1:${server.address().port}/index.html${query(args)}`);
    // Ready, or the launch failed (its one error line printed, as drive's is).
    for (;;) {
      const state = await page.evaluate('typeof Module === "undefined" ? "" : Module.driveReady ? "ready" : ""');
      if (state === "ready") break;
      if (boot.some((l) => l.startsWith("error "))) {
        for (const l of boot) console.log(l);
        return finish(2);
      }
      await new Promise((r) => setTimeout(r, 20));
    }
    // Lines end at \n alone: a \r inside a line is part of it, as for drive.
    let pending = "";
    const lines = (async function* () {
      for await (const chunk of process.stdin) {
        pending += chunk.toString("latin1");
        let end;
        while ((end = pending.indexOf("\n")) >= 0) {
          yield pending.slice(0, end);
          pending = pending.slice(end + 1);
        }
      }
      if (pending) yield pending;
    })();
    for await (let line of lines) {
      line = Buffer.from(line, "latin1").toString("utf8");
      if (line.endsWith("\r")) line = line.slice(0, -1);
      if (line === "" || line.startsWith("#")) continue;
      // The page takes a line as a C string: one with a NUL byte is refused
      // here, as drive's own line reader refuses it.
      const reply = line.includes("\0") ? "error line holds a NUL byte"
                                         : await page.evaluate(`Module.drive(${JSON.stringify(line)})`);
      // A reply acknowledges what the line saved: the desktop's store has it
      // on disk by then, so the page's must be in IndexedDB, or a kill right
      // after the reply would lose it.
      await page.evaluate(kSaved, true);
      process.stdout.write(reply + "\n");
      if (await page.evaluate("!!Module.driveQuit")) break;
    }
    // The last writes reach IndexedDB before the browser goes.
    await page.evaluate(kSaved, true);
    return finish(0);
  } catch (e) {
    process.stderr.write("rampage-web: " + e.message + "\n");
    return finish(1);
  }
}

main();
