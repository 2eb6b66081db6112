// Runs the browser drivers of one test program, one after another, in one
// Node with one Debian's Chromium (headless, through playwright-core), so
// that a run starts neither a Node nor a browser of its own: each run works
// in a new context of that browser (cookies, storage, cache and history of
// its own, as a browser just started; a run whose plan asks for a profile
// of its own still starts its own browser).
//   node browser_worker.js CHROMIUM
// Prints "ready" on a line of its own once the browser runs; then reads a
// line { script, plan } (the driver and its plan file) at a time, runs the
// driver as "node SCRIPT PLAN" would and answers on one line
// { code, stdout, stderr }: what that run would have ended with and printed.
// Ends, with the browser, when its standard input ends.
'use strict';

const path = require('path');
const readline = require('readline');
const { chromium } = require('playwright-core');

const executable = process.argv[2] || '/usr/bin/chromium';
let browser = null;
let current = null;

async function sharedBrowser() {
  if (!browser || !browser.isConnected())
    browser = await chromium.launch({ executablePath: executable, headless: true });
  return browser;
}

// A promise nobody waited for that failed ends the run with an error, as it
// would end a Node of its own; also when it fails just after the run printed
// its result.
process.on('unhandledRejection', (reason) => {
  if (!current) return;
  current.code = 1;
  current.stderr += String((reason && reason.stack) || reason) + '\n';
});

// The run of the driver script with the plan file: { code, stdout, stderr }.
async function run(script, plan) {
  const job = { planFile: plan, executable, sharedBrowser, code: 0, stdout: '', stderr: '' };
  current = job;
  await new Promise((resolve) => {
    job.finish = (printed) => {
      job.stdout = printed;
      resolve();
    };
    job.fail = (text) => {
      job.code = 1;
      job.stderr += text + '\n';
      resolve();
    };
    global.bvnBrowserJob = job;
    try {
      const file = path.resolve(script);
      delete require.cache[require.resolve(file)];
      require(file);
    } catch (e) {
      job.fail(String((e && e.stack) || e));
    } finally {
      global.bvnBrowserJob = undefined;
    }
  });
  // Failures of promises the run left behind come in before it is answered.
  await new Promise((resolve) => setImmediate(resolve));
  current = null;
  return { code: job.code, stdout: job.stdout, stderr: job.stderr };
}

async function main() {
  await sharedBrowser();
  process.stdout.write('ready\n');
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    if (!line.trim()) continue;
    const { script, plan } = JSON.parse(line);
    const answer = await run(script, plan);
    process.stdout.write(JSON.stringify(answer) + '\n');
  }
  if (browser) await browser.close().catch(() => {});
  process.exit(0);
}

main().catch((e) => {
  process.stderr.write(String((e && e.stack) || e) + '\n');
  process.exit(1);
});
