// Drives Debian's Chromium (headless, through playwright-core) over forms in
// the drawn layout, for SectionsEndToEndTest.
//   node sections_browser.js PLAN.json
// The plan: { chromium, pictures (a file name prefix), pages: [{ name, url,
// mode, ... }] } with mode
//   "fields": { fields: [names], toggle (a selector) }: the page is seen
//            twice, as it opens and after a click on toggle. Each time, for
//            every field: whether it is shown, its box, what lies at its
//            middle (elementFromPoint: the field itself when nothing covers
//            it), and, but for buttons, whether a click at its middle and a
//            typed "x" reach it;
// Prints one JSON object: { pages: [{ name, ... }] }; "error" says where a
// run stopped.
'use strict';

const { runPlan } = require('./browser_support');

async function look(page, names) {
  const fields = {};
  for (const name of names) {
    const seen = await page.evaluate((n) => {
      const field = document.getElementsByName(n)[0];
      if (!field) return { exists: false };
      const r = field.getBoundingClientRect();
      const shown = r.width > 0 && r.height > 0 && window.getComputedStyle(field).visibility !== 'hidden';
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      const hit = shown ? document.elementFromPoint(x, y) : null;
      return {
        exists: true,
        shown,
        box: { x: r.left + window.scrollX, y: r.top + window.scrollY, width: r.width, height: r.height },
        middle: { x, y },
        hit: hit ? (hit === field ? 'itself' : hit.tagName + '#' + (hit.id || hit.getAttribute('name') || '')) : '',
      };
    }, name);
    // A button is only looked at: a click would send the form.
    seen.button = await page.evaluate((n) => /^(submit|button|reset|image)$/.test(document.getElementsByName(n)[0]?.type || ''), name);
    if (seen.shown && !seen.button) {
      await page.evaluate((n) => { document.getElementsByName(n)[0].value = ''; }, name);
      await page.mouse.click(seen.middle.x, seen.middle.y);
      await page.keyboard.type('x');
      seen.typed = await page.evaluate((n) => {
        const field = document.getElementsByName(n)[0];
        return { focused: document.activeElement === field, value: field.value };
      }, name);
    }
    fields[name] = seen;
  }
  return { fields };
}

async function fields(page, entry, pictures) {
  await page.goto(entry.url, { waitUntil: 'load' });
  const states = [];
  states.push(await look(page, entry.fields));
  await page.screenshot({ path: pictures + entry.name + '-closed.png', fullPage: true });
  await page.click(entry.toggle);
  states.push(await look(page, entry.fields));
  await page.screenshot({ path: pictures + entry.name + '-open.png', fullPage: true });
  return { states };
}

runPlan(async (plan, page, result) => {
  result.pages = [];
  for (const entry of plan.pages) {
    const seen = await fields(page, entry, plan.pictures);
    result.pages.push({ name: entry.name, ...seen });
  }
});
