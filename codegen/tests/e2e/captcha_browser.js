// Drives Debian's Chromium (headless, through playwright-core) over a
// generated form with a captcha, for ClientScriptsEndToEndTest.
//   node captcha_browser.js PLAN.json
// The plan: { chromium, url, sessionFolder, image, input, keyInput, submit,
// wrong: [codes], picture }. Types each wrong code and presses the submit
// button, recording the messages shown; then whether the picture was
// loaded anew, the boxes of the refresh line and of the submit button
// (x, y, width, height), the code the processor keeps for the page (read
// from the visit's session file), and, with that code typed, the text of
// the page that follows. Prints one JSON object; "error" says where a run
// stopped.
// Mode "back" (plan.away: another page): opens the form, goes to the other
// page and Back to the form; then types the code the processor keeps for
// the page's key and sends: formLoads (how many times the form's page was
// loaded), sent (whether the form went on), finalText and the messages.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan, captchaCodeOf } = require('./browser_support');

async function visibleErrors(page) {
  const errors = [];
  for (const location of await page.locator('[id$="_errorloc"]').all()) {
    if (await location.isVisible()) {
      const text = (await location.innerText()).trim();
      if (text) errors.push(text);
    }
  }
  return errors;
}

// Back to the form from another page: the form's page is fetched anew,
// with a new captcha; its right code is sent.
async function back(plan, page, result) {
  result.formLoads = 0;
  page.on('response', (response) => {
    if (response.request().isNavigationRequest() && response.url() === plan.url) result.formLoads += 1;
  });
  await page.goto(plan.url, { waitUntil: 'load' });
  await page.goto(plan.away, { waitUntil: 'load' });
  await page.goBack({ waitUntil: 'load' });
  const key = await page.inputValue(`[name="${plan.keyInput}"]`);
  await page.fill(`[name="${plan.input}"]`, captchaCodeOf(plan.sessionFolder, key));
  // Either the page goes on, or its check of the code shows a message.
  const sent = page.waitForNavigation({ waitUntil: 'load' }).then(() => true, () => false);
  const told = page.locator('[id$="_errorloc"]').filter({ hasText: /\S/ }).first()
    .waitFor({ state: 'visible' }).then(() => true, () => false);
  await page.click(plan.submit);
  result.sent = await Promise.race([sent, told.then((shown) => (shown ? false : sent))]);
  result.finalText = await page.locator('body').innerText();
  result.messages = result.sent ? [] : await visibleErrors(page);
}

runPlan(async (plan, page, result) => {
  if (plan.mode === 'back') return back(plan, page, result);
  await page.goto(plan.url, { waitUntil: 'load' });
  const image = page.locator(`#${plan.image}`);
  const firstSource = await image.getAttribute('src');
  let posts = 0;
  page.on('request', (request) => { if (request.method() === 'POST') posts += 1; });

  result.tries = [];
  for (const code of plan.wrong) {
    const answered = page.waitForResponse((r) => r.url().includes('bvn_validate_captcha'));
    await page.fill(`[name="${plan.input}"]`, code);
    await page.click(plan.submit);
    await answered;
    // The answer's message is shown once its handler ran.
    await page.waitForFunction(() => Array.from(document.querySelectorAll('[id$="_errorloc"]'))
      .some((e) => e.offsetParent !== null && e.innerText.trim() !== ''));
    result.tries.push(await visibleErrors(page));
  }
  result.posts = posts;
  try {
    await page.waitForFunction(([id, first]) => document.getElementById(id).getAttribute('src') !== first,
      [plan.image, firstSource], { timeout: 3000 });
    result.renewed = true;
  } catch (e) {
    result.renewed = false;
  }
  await page.waitForFunction((id) => { const i = document.getElementById(id); return i.complete && i.naturalWidth > 0; },
    plan.image);
  result.typedAfter = await page.inputValue(`[name="${plan.input}"]`);
  result.messageAfter = await visibleErrors(page);
  const box = async (selector) => page.locator(selector).first().boundingBox();
  result.refreshBox = await box(`small:has(a[onclick*="bvn_refresh_captcha"])`);
  result.submitBox = await box(plan.submit);
  fs.mkdirSync(path.dirname(plan.picture), { recursive: true });
  await page.screenshot({ path: plan.picture, fullPage: true });

  const key = await page.inputValue(`[name="${plan.keyInput}"]`);
  result.code = captchaCodeOf(plan.sessionFolder, key);
  await page.fill(`[name="${plan.input}"]`, result.code);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(plan.submit)]);
  result.finalText = await page.locator('body').innerText();
}, { viewport: { width: 700, height: 600 } });
