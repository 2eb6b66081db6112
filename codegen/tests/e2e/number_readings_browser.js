// Drives Debian's Chromium (headless, through playwright-core) over generated
// pages of several cultures, for ConditionNumbersEndToEndTest.
//   node number_readings_browser.js PLAN.json
// The plan: { chromium, pages: [ { name, url, texts: [text] } ] }. Each page
// is opened as served, with the scripts it links and nothing else, and every
// text is read by each reader of a visitor's number the page holds: the
// formulas' and sections' (bvn_formcalc_internals.readNumber), the number
// fields' (bvn_number_field.parse) and the rules' (Validator.readNumber).
// Prints { pages: [ { name, scripts: [src], readers: { reader: [number or
// null] } } ] }; "error" says where a run stopped.
'use strict';

const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  result.pages = [];
  for (const entry of plan.pages) {
    await page.goto(entry.url, { waitUntil: 'load' });
    const seen = await page.evaluate((texts) => {
      const readers = {};
      if (window.bvn_formcalc_internals)
        readers.formulas = window.bvn_formcalc_internals.readNumber;
      if (window.bvn_number_field)
        readers.numberField = window.bvn_number_field.parse;
      if (window.Validator && window.Validator.readNumber)
        readers.rules = window.Validator.readNumber;
      const read = {};
      for (const [name, reader] of Object.entries(readers))
        read[name] = texts.map((text) => { const n = reader(text); return Number.isNaN(n) ? null : n; });
      const scripts = Array.from(document.querySelectorAll('script[src]'), (s) => s.getAttribute('src'));
      return { scripts, readers: read };
    }, entry.texts);
    result.pages.push({ name: entry.name, ...seen });
  }
});
