// Drives Debian's Chromium (headless, through playwright-core) through forms
// that need several requests (pages, a confirmation, the upload widget, a
// captcha), each shown by a code pasted into a page of another site:
//   node embed_steps_browser.js PLAN.json
// The plan: { chromium, sessionFolder, runs: [{ name, pageUrl, open, frame,
// steps }] }. pageUrl is the page with the code (another site, or a sample
// page opened from a file); open a selector clicked first (a pop-up link);
// frame the selector of the iframe that shows the form, or none for a form
// in the page itself; check an expression evaluated in the page once it has
// loaded (checkValue). Each step is { historyGo: entries, fill: { selector: text }, files: {
// selector: [{ name, size }] }, wait: selector, captcha: { input, keyInput,
// image }, click: selector }, done in that order: historyGo goes so many
// entries through the page's history (negative: back) and waits for the
// form to load again; captcha waits for the
// picture and types the code the processor keeps for the page's key (read
// from the session file that holds it), click presses a button that sends
// the page and waits for the next one. Prints one JSON object: for each run
// its name, the text of the form after each click (texts), the addresses
// that failed to load (missing), its page errors and where it stopped
// (error).
'use strict';

const { runPlan, captchaCodeOf } = require('./browser_support');

async function runOne(plan, run, context) {
  const seen = { name: run.name, texts: [], missing: [], pageErrors: [] };
  const page = await context.newPage();
  // A busy machine may take its time over a page of several requests.
  page.setDefaultTimeout(60000);
  page.on('pageerror', (e) => seen.pageErrors.push(String((e && e.message) || e)));
  page.on('dialog', (dialog) => dialog.dismiss());
  page.on('response', (response) => {
    if (response.status() >= 400) seen.missing.push(response.status() + ' ' + response.url());
  });
  // Requests not answered yet, named when a run stops.
  const pending = new Set();
  page.on('request', (request) => pending.add(request));
  page.on('requestfinished', (request) => pending.delete(request));
  page.on('requestfailed', (request) => {
    pending.delete(request);
    if (!request.url().startsWith('data:'))
      seen.missing.push('failed ' + request.url() + ' ' + ((request.failure() || {}).errorText || ''));
  });
  try {
    await page.goto(run.pageUrl, { waitUntil: 'load' });
    if (run.open) await page.click(run.open);
    let form = page.mainFrame();
    if (run.frame) {
      const element = await page.waitForSelector(run.frame);
      form = await element.contentFrame();
      await form.waitForLoadState('load');
    }
    if (run.check) seen.checkValue = await page.evaluate(run.check);
    for (const step of run.steps) {
      // So many entries through the page's history (the browser's Back),
      // which here are the frame's.
      if (step.historyGo) {
        await Promise.all([form.waitForNavigation({ waitUntil: 'load' }), page.evaluate((n) => history.go(n), step.historyGo)]);
      }
      for (const [selector, text] of Object.entries(step.fill || {})) await form.fill(selector, text);
      for (const [selector, files] of Object.entries(step.files || {})) {
        await form.setInputFiles(selector, files.map((file) => (
          { name: file.name, mimeType: 'text/plain', buffer: Buffer.alloc(file.size, 'x') })));
      }
      if (step.wait) await form.waitForSelector(step.wait, { state: 'attached' });
      if (step.captcha) {
        await form.waitForFunction((id) => {
          const image = document.getElementById(id);
          return image && image.complete && image.naturalWidth > 0;
        }, step.captcha.image);
        const key = await form.inputValue(`[name="${step.captcha.keyInput}"]`);
        await form.fill(`[name="${step.captcha.input}"]`, captchaCodeOf(plan.sessionFolder, key));
      }
      if (step.click) {
        await Promise.all([form.waitForNavigation({ waitUntil: 'load' }), form.click(step.click)]);
        seen.texts.push(await form.locator('body').innerText());
      }
    }
  } catch (e) {
    seen.error = String((e && e.stack) || e);
    seen.pending = [...pending].map((request) => request.method() + ' ' + request.url());
    seen.frames = page.frames().map((frame) => frame.url());
  } finally {
    await page.close();
  }
  return seen;
}

runPlan(async (plan, firstPage, result, context) => {
  result.runs = [];
  for (const run of plan.runs) result.runs.push(await runOne(plan, run, context));
});
