// Drives Debian's Chromium (headless, through playwright-core) over forms in
// the drawn layout, for SectionsEndToEndTest.
//   node sections_browser.js PLAN.json
// The plan: { chromium, pictures (a file name prefix), pages: [{ name, url,
// mode, ... }] } with mode
//   "fields": { fields: [names], toggle (a selector) }: the page is seen
//            twice, as it opens and after a click on toggle. Each time, for
//            every field (a name, or "#id"): how often the page holds it,
//            whether it is shown, its box, what lies at its middle
//            (elementFromPoint: the field itself when nothing covers it),
//            and, but for buttons, whether a click at its middle and a typed
//            "x" reach it (a check box or radio button: whether the click
//            checks it);
//   "press": { field, button, messages: [ids] }: a click at the middle of
//            field puts the caret into it, then the mouse is pressed and
//            released at the middle of button without moving: what the
//            button got (mouse downs and clicks), how often the form's
//            submit event came, where the button stood before the press,
//            while it was down and after the release, the texts of the
//            elements of messages and which field has the focus.
//   "steps": { steps: [...] }: a visitor's steps in order, each one of
//            { check: selector }, { uncheck: selector }, { fill: { selector:
//            text } }, { look: [selectors] } (whether each is shown),
//            { values: [selectors] } (the value of each field) and
//            { click: selector } (a button that sends the page: whether a
//            new page came, the texts of the shown error locations and the
//            page's text); what each step saw, in order.
// Prints one JSON object: { pages: [{ name, ... }] }; "error" says where a
// run stopped.
'use strict';

const { runPlan } = require('./browser_support');

// Every page gets window.bvnFind: the elements of a name, or of an id for a
// name that starts with "#".
function defineFind() {
  window.bvnFind = (n) => (n.startsWith('#') ? document.querySelectorAll(n) : document.getElementsByName(n));
}

async function look(page, names) {
  const fields = {};
  for (const name of names) {
    const seen = await page.evaluate((n) => {
      const all = window.bvnFind(n);
      const field = all[0];
      if (!field) return { exists: false };
      const r = field.getBoundingClientRect();
      const shown = r.width > 0 && r.height > 0 && window.getComputedStyle(field).visibility !== 'hidden';
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      const hit = shown ? document.elementFromPoint(x, y) : null;
      return {
        exists: true,
        count: all.length,
        shown,
        choice: field.type === 'checkbox' || field.type === 'radio',
        box: { x: r.left + window.scrollX, y: r.top + window.scrollY, width: r.width, height: r.height },
        middle: { x, y },
        hit: hit ? (hit === field ? 'itself' : hit.tagName + '#' + (hit.id || hit.getAttribute('name') || '')) : '',
      };
    }, name);
    // A button is only looked at: a click would send the form.
    seen.button = await page.evaluate((n) => /^(submit|button|reset|image)$/.test(window.bvnFind(n)[0]?.type || ''), name);
    if (seen.shown && !seen.button) {
      await page.evaluate((n) => {
        const field = window.bvnFind(n)[0];
        if (field.type === 'checkbox' || field.type === 'radio') field.checked = false;
        else field.value = '';
      }, name);
      await page.mouse.click(seen.middle.x, seen.middle.y);
      if (!seen.choice) await page.keyboard.type('x');
      seen.typed = await page.evaluate((n) => {
        const field = window.bvnFind(n)[0];
        return { focused: document.activeElement === field, value: field.value, checked: field.checked };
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

function top(page, name) {
  return page.evaluate((n) => document.getElementsByName(n)[0].getBoundingClientRect().top, name);
}

async function press(page, entry, pictures) {
  await page.goto(entry.url, { waitUntil: 'load' });
  await page.evaluate((n) => {
    const button = document.getElementsByName(n)[0];
    window.bvnSeen = { downs: 0, clicks: 0, submits: 0 };
    button.addEventListener('mousedown', () => ++window.bvnSeen.downs);
    button.addEventListener('click', () => ++window.bvnSeen.clicks);
    button.form.addEventListener('submit', () => ++window.bvnSeen.submits, true);
  }, entry.button);
  const field = await page.evaluate((n) => {
    const r = document.getElementsByName(n)[0].getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, entry.field);
  await page.mouse.click(field.x, field.y);
  const caret = await page.evaluate((n) => document.activeElement === document.getElementsByName(n)[0], entry.field);

  const button = await page.evaluate((n) => {
    const r = document.getElementsByName(n)[0].getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, top: r.top };
  }, entry.button);
  await page.mouse.move(button.x, button.y);
  await page.mouse.down();
  const pressedTop = await top(page, entry.button);
  await page.mouse.up();
  await page.screenshot({ path: pictures + entry.name + '-pressed.png', fullPage: true });
  const seen = await page.evaluate((ids) => {
    const messages = {};
    for (const id of ids) {
      const el = document.getElementById(id);
      messages[id] = el ? el.textContent.trim() : '';
    }
    const active = document.activeElement;
    return { ...window.bvnSeen, messages, focused: active && active.name ? active.name : '' };
  }, entry.messages);
  return { caret, ...seen, topBefore: button.top, topPressed: pressedTop, topAfter: await top(page, entry.button) };
}

async function steps(page, entry, pictures) {
  await page.goto(entry.url, { waitUntil: 'load' });
  const seen = [];
  for (const step of entry.steps) {
    if (step.check) {
      await page.check(step.check);
      seen.push({});
    } else if (step.uncheck) {
      await page.uncheck(step.uncheck);
      seen.push({});
    } else if (step.fill) {
      for (const [selector, text] of Object.entries(step.fill)) await page.fill(selector, text);
      seen.push({});
    } else if (step.look) {
      const shown = {};
      for (const selector of step.look) shown[selector] = await page.locator(selector).first().isVisible();
      seen.push({ shown });
    } else if (step.values) {
      const values = {};
      for (const selector of step.values) values[selector] = await page.locator(selector).first().inputValue();
      seen.push({ values });
    } else if (step.click) {
      const navigated = page
        .waitForEvent('framenavigated', { predicate: (f) => f === page.mainFrame(), timeout: 3000 })
        .then(() => true, () => false);
      await page.click(step.click);
      const came = await navigated;
      if (came) await page.waitForLoadState('load');
      const errors = [];
      for (const location of await page.locator('[id$="_errorloc"]').all()) {
        if (await location.isVisible()) {
          const text = (await location.innerText()).trim();
          if (text) errors.push(text);
        }
      }
      seen.push({ navigated: came, errors, text: await page.locator('body').innerText() });
      await page.screenshot({ path: pictures + entry.name + '-' + seen.length + '.png', fullPage: true });
    }
  }
  return { steps: seen };
}

const modes = { press, fields, steps };

runPlan(async (plan, page, result) => {
  await page.addInitScript(defineFind);
  result.pages = [];
  for (const entry of plan.pages) {
    const seen = await (modes[entry.mode] || fields)(page, entry, plan.pictures);
    result.pages.push({ name: entry.name, ...seen });
  }
});
