// Drives Debian's Chromium (headless, through playwright-core) over a
// generated form that keeps its data in a database, for DatabaseEndToEndTest.
//   node db_form_browser.js PLAN.json
// The plan: { chromium, url, pictures, mode, ... } with mode
//   "unique": types an e-mail already stored (plan.email), sends, and reads
//             whether a post left and what the page says; then sends a new
//             one (plan.freshEmail) and reads the answer.
//   "resume": fills page 1, goes on, fills comments on page 2, saves and
//             closes, follows the link in a fresh browser context, reads the
//             pages back and submits.
//   "lists":  reads the lists that the page loads from the processor, then
//             changes the parent of the cascaded list.
// Pictures of what it saw go to plan.pictures + "<name>.png". Prints one JSON
// object with what it saw; "error" says where a run stopped.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan } = require('./browser_support');

async function optionTexts(page, selector) {
  return page.$$eval(`${selector} option`, (options) => options.map((o) => o.text));
}

async function waitForOptions(page, selector, count) {
  await page.waitForFunction(
    ([s, n]) => document.querySelectorAll(`${s} option`).length >= n, [selector, count]);
}

async function unique(plan, page, result) {
  let posts = 0;
  page.on('request', (request) => {
    if (request.method() === 'POST') posts += 1;
  });
  await page.goto(plan.url, { waitUntil: 'load' });
  await page.fill('[name="name"]', 'Second Ann');
  await page.fill('[name="email"]', plan.email);
  await page.click('[name="Submit"]');
  await page.waitForTimeout(2000);
  result.blockedPosts = posts;
  result.blockedText = await page.locator('body').innerText();
  await page.screenshot({ path: plan.pictures + 'unique.png', fullPage: true });

  await page.fill('[name="email"]', plan.freshEmail);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[name="Submit"]')]);
  result.doneText = await page.locator('body').innerText();
}

async function resume(plan, page, result, context) {
  await page.goto(plan.url, { waitUntil: 'load' });
  await page.fill('[name="name"]', "Dana O'Neil");
  await page.fill('[name="email"]', 'dana@example.com');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[name="next_1"]')]);
  await page.fill('[name="comments"]', 'Call me <after> 5 & later');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[name="bvn_save_n_close"]')]);
  result.savedText = await page.locator('body').innerText();
  result.link = await page.locator('a[href*="bvn_fill_the_form"]').first().getAttribute('href');
  await page.screenshot({ path: plan.pictures + 'saved.png', fullPage: true });

  // Another browser, as a visitor coming back days later.
  const other = await context.browser().newContext();
  const back = await other.newPage();
  back.setDefaultTimeout(15000);
  back.on('dialog', async (dialog) => {
    result.dialogs.push(dialog.message());
    await dialog.dismiss();
  });
  await back.goto(result.link, { waitUntil: 'load' });
  result.resumedOnPage2 = (await back.locator('[name="city"]').count()) === 1;
  result.resumedComments = await back.inputValue('[name="comments"]');
  await back.screenshot({ path: plan.pictures + 'resumed.png', fullPage: true });
  await Promise.all([back.waitForNavigation({ waitUntil: 'load' }), back.click('#prev_2')]);
  result.resumedName = await back.inputValue('[name="name"]');
  result.resumedEmail = await back.inputValue('[name="email"]');
  await Promise.all([back.waitForNavigation({ waitUntil: 'load' }), back.click('[name="next_1"]')]);
  await back.fill('[name="city"]', 'Leipzig');
  await Promise.all([back.waitForNavigation({ waitUntil: 'load' }), back.click('[name="Submit"]')]);
  result.doneText = await back.locator('body').innerText();
  await other.close();
}

async function lists(plan, page, result) {
  await page.goto(plan.url, { waitUntil: 'load' });
  await waitForOptions(page, '#colors', 1);
  await waitForOptions(page, '#food', 1);
  await waitForOptions(page, '#colors2', 1);
  await page.waitForFunction(() => document.querySelectorAll('#toppings_container input[type=checkbox]').length > 1);
  result.colors = await optionTexts(page, '#colors');
  result.colorsChosen = await page.inputValue('#colors');
  result.food = await optionTexts(page, '#food');
  result.toppings = await page.$$eval('#toppings_container label', (labels) => labels.map((l) => l.textContent.trim()));
  result.toppingsChecked = await page.$$eval('#toppings_container input:checked', (boxes) => boxes.map((b) => b.value));
  result.colors2 = await optionTexts(page, '#colors2');
  // A copying box that asks for the wrong list keeps its stand-in item.
  await page.waitForFunction(() => document.querySelectorAll('#toppings2_container input[type=checkbox]').length > 1,
    null, { timeout: 5000 }).catch(() => {});
  result.toppings2 = await page.$$eval('#toppings2_container label', (labels) => labels.map((l) => l.textContent.trim()));
  result.toppingsScroll = await page.$eval('#toppings_container', (box) => getComputedStyle(box).overflowY);
  await page.screenshot({ path: plan.pictures + 'form-lists.png', fullPage: true });

  await page.selectOption('#kind', 'Fruit');
  await page.waitForFunction(() => Array.from(document.querySelectorAll('#food option')).some((o) => o.text === 'Apple'));
  result.foodAfterChange = await optionTexts(page, '#food');
  result.foodChosenAfterChange = await page.inputValue('#food');
}

runPlan(async (plan, page, result, context) => {
  fs.mkdirSync(path.dirname(plan.pictures), { recursive: true });
  if (plan.mode === 'unique') await unique(plan, page, result);
  else if (plan.mode === 'resume') await resume(plan, page, result, context);
  else if (plan.mode === 'lists') await lists(plan, page, result);
  else throw new Error('unknown mode ' + plan.mode);
}, { viewport: { width: 900, height: 700 } });
