// Drives Debian's Chromium (headless, through playwright-core) through a
// page of another site that holds the code a user pasted to show a form:
//   node embed_browser.js PLAN.json
// The plan: { chromium, pageUrl, open, frame, title, window, fill, click }
// pageUrl is the page with the code (of an origin other than the form's);
// open is a selector clicked first (a pop-up link); frame the
// selector of the iframe that shows the form, or window true when the form
// opens in a window of its own; title a selector whose text is recorded.
// The form is filled (selector => value) and click pressed in it. Prints
// one JSON object: the form's address (formUrl), its box or window size
// (box), the title's text (titleText), the text shown before (formText)
// and after the submission (thanksText), and the addresses the browser
// could not load (missing).
'use strict';

const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  result.missing = [];
  page.context().on('response', (response) => {
    if (response.status() >= 400) result.missing.push(response.status() + ' ' + response.url());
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
  } else {
    if (plan.open) await page.click(plan.open);
    const element = await page.waitForSelector(plan.frame);
    result.box = await element.boundingBox();
    form = await element.contentFrame();
    await form.waitForLoadState('load');
    await form.waitForSelector('[name="Submit"]');
  }
  if (plan.title) result.titleText = (await page.locator(plan.title).innerText()).trim();
  result.formUrl = form.url();
  result.formText = await form.locator('body').innerText();
  for (const [selector, value] of Object.entries(plan.fill || {}))
    await form.fill(selector, value);
  await Promise.all([form.waitForNavigation({ waitUntil: 'load' }), form.click(plan.click)]);
  result.thanksText = await form.locator('body').innerText();
  result.pageUrl = page.url();
});
