// Drives Debian's Chromium (headless, through playwright-core) over generated
// pages and checks them with axe-core, for AccessibilityEndToEndTest.
//   node a11y_browser.js PLAN.json
// The plan: { chromium, rules: [axe rule ids], pages: [ { name, url,
// showErrors, submit: { fill, click } } ] }. Each page is opened and checked
// with the rules; with showErrors its submit button (a selector) is clicked
// with the fields empty and the page checked again with the validation
// messages shown; with submit the fields are filled (selectors to values),
// the button clicked and the page that follows checked as "<name> answer".
// For each page opened, the scripts and style sheets it links are fetched
// and gzipped, as a web server sends them. Prints { checks: [ { name,
// violations: [ { id, help, targets } ], weight, files: { url: bytes } } ] };
// "error" says where a run stopped.
'use strict';

const zlib = require('zlib');
const { runPlan } = require('./browser_support');
const { axeViolations } = require('./axe_check');

// The gzipped bytes of every script and style sheet the page links.
async function linkedWeight(page, context) {
  const urls = await page.$$eval('script[src], link[rel~="stylesheet"][href]',
    (nodes) => nodes.map((n) => n.src || n.href));
  const files = {};
  let weight = 0;
  for (const url of [...new Set(urls)]) {
    const response = await context.request.get(url);
    const bytes = response.ok() ? zlib.gzipSync(await response.body()).length : -1;
    files[url] = bytes;
    weight += Math.max(bytes, 0);
  }
  return { weight, files };
}

async function check(name, page, context, plan) {
  const violations = await axeViolations(page, { type: 'rule', values: plan.rules });
  return { name, violations, ...(await linkedWeight(page, context)) };
}

runPlan(async (plan, page, result, context) => {
  result.checks = [];
  for (const entry of plan.pages) {
    await page.goto(entry.url, { waitUntil: 'load' });
    result.checks.push(await check(entry.name, page, context, plan));
    if (entry.showErrors) {
      // The validator shows its messages in the page, or the server answers
      // with them.
      const answered = page.waitForNavigation({ waitUntil: 'load', timeout: 3000 }).catch(() => null);
      await page.click(entry.showErrors);
      await answered;
      await page.waitForTimeout(300);
      result.checks.push(await check(`${entry.name} errors`, page, context, plan));
    }
    if (entry.submit) {
      await page.goto(entry.url, { waitUntil: 'load' });
      for (const [selector, value] of Object.entries(entry.submit.fill || {}))
        await page.fill(selector, value);
      await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(entry.submit.click)]);
      result.checks.push(await check(`${entry.name} answer`, page, context, plan));
    }
  }
});
