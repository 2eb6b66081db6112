// Drives Debian's Chromium (headless, through playwright-core) over the pages
// of NamesEndToEndTest: pages imported in their own character set, a field
// label after its field was renamed, and long validation messages.
//   node names_browser.js PLAN.json
// The plan: { chromium, pictures, pages: [{ name, url, mode, ... }] } with
// mode
//   "texts": reads the page's text, the captions of its lists' options and
//            the values of its buttons, and the charset it was read in;
//   "label": clicks the label of plan "label" (a selector) and reads which
//            field has the focus and the names of the fields;
//   "messages": sends the form empty (the click of "submit") and, for every
//            validation message shown, whether it is drawn whole: sampled
//            points over it hit the message itself, not what lies around.
// Prints one JSON object: { pages: [{ name, ... }] }; "error" says where a
// run stopped.
'use strict';

const { runPlan } = require('./browser_support');

async function texts(page) {
  return page.evaluate(() => ({
    charset: document.characterSet,
    body: document.body.innerText,
    options: Array.from(document.querySelectorAll('option')).map((o) => o.textContent.trim()),
    buttons: Array.from(document.querySelectorAll('input[type=submit],input[type=button]')).map((b) => b.value),
    checkboxes: Array.from(document.querySelectorAll('input[type=checkbox],input[type=radio]')).map((b) => b.value),
  }));
}

async function label(page, entry) {
  await page.click(entry.label);
  return page.evaluate(() => {
    const active = document.activeElement;
    return {
      focused: active && active.id ? active.id : active ? active.tagName : '',
      labelFor: Array.from(document.querySelectorAll('label')).map((l) => l.getAttribute('for') || ''),
      ariaLabels: Array.from(document.querySelectorAll('input[type=text]')).map(
        (i) => i.id + '=' + (i.getAttribute('aria-label') || '')),
    };
  });
}

// Every shown message: its text and the share of sampled points over it
// that hit something else (drawn over it, or cut away by a box around it).
async function messages(page, entry, pictures) {
  await page.click(entry.submit);
  await page.waitForFunction(() =>
    Array.from(document.querySelectorAll('.error_strings')).some((e) => e.textContent.trim() !== ''));
  await page.screenshot({ path: pictures + entry.name + '-messages.png', fullPage: true });
  return page.evaluate(() => {
    const found = [];
    for (const box of document.querySelectorAll('.error_strings')) {
      const text = box.textContent.trim();
      if (!text) continue;
      const range = document.createRange();
      range.selectNodeContents(box);
      const covered = [];
      let samples = 0;
      // The points of each line of its text.
      for (const r of range.getClientRects()) {
        for (let fx = 0.1; fx < 1; fx += 0.2) {
          const x = r.left + r.width * fx;
          const y = r.top + r.height / 2;
          ++samples;
          const hit = document.elementFromPoint(x, y);
          if (!hit || !(hit === box || box.contains(hit))) {
            covered.push(Math.round(x) + ',' + Math.round(y) + ' ' +
              (hit ? hit.tagName + '#' + (hit.id || hit.name || hit.className) : 'nothing'));
          }
        }
      }
      found.push({ id: box.id, text, lines: range.getClientRects().length, samples, covered });
    }
    return found;
  });
}

runPlan(async (plan, page, result) => {
  result.pages = [];
  for (const entry of plan.pages) {
    const seen = { name: entry.name };
    result.pages.push(seen);
    await page.goto(entry.url, { waitUntil: 'load' });
    if (entry.mode === 'texts') Object.assign(seen, await texts(page));
    else if (entry.mode === 'label') Object.assign(seen, await label(page, entry));
    else if (entry.mode === 'messages') seen.messages = await messages(page, entry, plan.pictures);
    if (entry.mode !== 'messages')
      await page.screenshot({ path: plan.pictures + entry.name + '.png', fullPage: true });
  }
});
