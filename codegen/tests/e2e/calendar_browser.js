// Drives Debian's Chromium (headless, through playwright-core) over a
// generated form with date fields, for ClientScriptsEndToEndTest.
//   node calendar_browser.js PLAN.json
// The plan: { chromium, url, picture, field, year, month, day, smartField,
// submit }. Reads the field that smart init filled (and its mirror), opens
// the calendar of the other field with its icon (a picture of it goes to
// picture), reads its first week day and its year list, picks the day of
// that year and month (0-based), reads the field and its mirror, and submits
// the form. Prints one JSON object with what it saw; "error" says where a
// run stopped.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  fs.mkdirSync(path.dirname(plan.picture), { recursive: true });
  await page.goto(plan.url, { waitUntil: 'load' });
  await page.waitForTimeout(300);

  const mirror = (name) => page.inputValue(`[name="bvn_${name}_parsed"]`);
  result.smartValue = await page.inputValue(`[name="${plan.smartField}"]`);
  result.smartMirror = await mirror(plan.smartField);

  await page.click(`#${plan.field}_image`);
  await page.waitForSelector('#ui-datepicker-div', { state: 'visible' });
  await page.selectOption('#ui-datepicker-div select.ui-datepicker-year', plan.year);
  await page.selectOption('#ui-datepicker-div select.ui-datepicker-month', String(plan.month));
  result.firstWeekDay = (await page.locator('#ui-datepicker-div table.ui-datepicker-calendar thead th').first().innerText()).trim();
  result.years = await page.$$eval('#ui-datepicker-div select.ui-datepicker-year option', (options) => options.map((o) => o.value));
  result.monthName = await page.$eval('#ui-datepicker-div select.ui-datepicker-month', (s) => s.options[s.selectedIndex].text);
  await page.screenshot({ path: plan.picture });
  await page.click(`#ui-datepicker-div td[data-handler="selectDay"] >> text="${plan.day}"`);
  result.pickedValue = await page.inputValue(`[name="${plan.field}"]`);
  result.pickedMirror = await mirror(plan.field);

  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click(plan.submit)]);
  result.finalText = await page.locator('body').innerText();
}, { viewport: { width: 700, height: 520 } });
