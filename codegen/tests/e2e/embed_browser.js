// Drives Debian's Chromium (headless, through playwright-core) through a
// page of another site that holds the code a user pasted to show a form:
//   node embed_browser.js PLAN.json
// The plan: { chromium, pageUrl, open, frame, title, window, inPage, fill,
// click, invalidText, before, check }
// pageUrl is the page with the code (of an origin other than the form's);
// open is a selector clicked first (a pop-up link); frame the
// selector of the iframe that shows the form, window true when the form
// opens in a window of its own, inPage true when the form is in the page
// itself; title a selector whose text is recorded. With invalidText, click
// is first pressed with the form empty and that text must show (in the page
// or an alert box); stayed records whether the form stayed. The form is
// filled (selector => value) and click pressed in it. Prints one JSON
// object: the form's address (formUrl), its box or window size (box), the
// title's text (titleText), the text shown before (formText) and after the
// submission (thanksText), the addresses the browser could not load
// (missing), the scripts and style sheets the page loaded with their sizes
// (loaded: "url bytes"), and the value of the expression check evaluated in
// the page once the form shows (checkValue); before ({ fill, click }) is
// done in the form first.
'use strict';

const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  result.missing = [];
  page.context().on('response', (response) => {
    if (response.status() >= 400) result.missing.push(response.status() + ' ' + response.url());
  });
  result.loaded = [];
  page.on('requestfinished', async (request) => {
    if (!['script', 'stylesheet'].includes(request.resourceType()) || request.frame() !== page.mainFrame()) return;
    const sizes = await request.sizes().catch(() => null);
    result.loaded.push(request.url() + ' ' + (sizes ? sizes.responseBodySize : -1));
  });
  await page.goto(plan.pageUrl, { waitUntil: 'load' });
  let form;
  if (plan.window) {
    const [opened] = await Promise.all([page.waitForEvent('popup'), page.click(plan.open)]);
    opened.on('pageerror', (e) => result.pageErrors.push(String((e && e.message) || e)));
    await opened.waitForLoadState('load');
    result.box = await opened.evaluate(() => ({ width: window.outerWidth, height: window.outerHeight,
      innerWidth: window.innerWidth, innerHeight: window.innerHeight }));
    form = opened.mainFrame();
  } else if (plan.inPage) {
    form = page.mainFrame();
    await form.waitForSelector(plan.click);
  } else {
    if (plan.open) await page.click(plan.open);
    const element = await page.waitForSelector(plan.frame);
    result.box = await element.boundingBox();
    form = await element.contentFrame();
    await form.waitForLoadState('load');
    await form.waitForSelector('[name="Submit"]');
  }
  if (plan.before) {
    for (const [selector, value] of Object.entries(plan.before.fill || {}))
      await form.fill(selector, value);
    if (plan.before.click) await form.click(plan.before.click);
  }
  if (plan.check) result.checkValue = await page.evaluate(plan.check);
  if (plan.title) result.titleText = (await page.locator(plan.title).innerText()).trim();
  result.formUrl = form.url();
  result.formText = await form.locator('body').innerText();
  if (plan.invalidText) {
    const before = form.url();
    await form.click(plan.click);
    // The validator tells in the page or in an alert box.
    const told = async () => result.dialogs.some((text) => text.includes(plan.invalidText)) ||
      (await form.locator('body').innerText()).includes(plan.invalidText);
    for (let tries = 0; !(await told()); ++tries) {
      if (tries > 150) throw new Error('the empty form was not refused with: ' + plan.invalidText);
      await page.waitForTimeout(100);
    }
    result.stayed = form.url() === before;
  }
  for (const [selector, value] of Object.entries(plan.fill || {}))
    await form.fill(selector, value);
  await Promise.all([form.waitForNavigation({ waitUntil: 'load' }), form.click(plan.click)]);
  result.thanksText = await form.locator('body').innerText();
  result.pageUrl = page.url();
});
