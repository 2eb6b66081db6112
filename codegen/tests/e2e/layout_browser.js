// Drives Debian's Chromium (headless, through playwright-core) over a
// generated form page opened from its file, for the tests of where the
// page puts the form's elements.
//   node layout_browser.js PLAN.json
// The plan: { url, chromium, boxes: { key: selector }, picture } where
// picture, when given, is the file for a picture of the page. Prints one JSON
// object with each key's box on the page as Chromium draws it
// ({ x, y, width, height } in CSS pixels; null when the selector does not
// match exactly one element), the addresses of the style sheets the page
// loaded, the requests that failed, each picture of the page (images and
// image buttons: { name, src, naturalWidth }, 0 for one that does not load)
// and the page's text; "error" says where a run stopped.
'use strict';

const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  result.failedRequests = [];
  page.on('requestfailed', (request) => result.failedRequests.push(request.url()));
  await page.goto(plan.url, { waitUntil: 'load' });
  result.boxes = {};
  for (const [key, selector] of Object.entries(plan.boxes || {})) {
    const found = page.locator(selector);
    result.boxes[key] = (await found.count()) === 1 ? await found.boundingBox() : null;
  }
  result.styleSheets = await page.evaluate(() =>
    Array.from(document.styleSheets).map((sheet) => sheet.href || 'inline'));
  // An image button has no natural size of its own: its picture is loaded
  // again to measure it.
  result.pictures = await page.evaluate(() => Promise.all(
    Array.from(document.querySelectorAll('img, input[type=image]')).map((element) => new Promise((done) => {
      const src = element.getAttribute('src') || '';
      const probe = new Image();
      const answer = () => done({ name: element.getAttribute('name') || '', src, naturalWidth: probe.naturalWidth });
      probe.onload = answer;
      probe.onerror = answer;
      if (src) probe.src = element.src; else answer();
    }))));
  result.text = await page.locator('body').innerText();
  if (plan.picture) await page.screenshot({ path: plan.picture });
});
