// Drives Debian's Chromium (headless, through playwright-core) over generated
// pages and pages that hold the code a user pastes, and checks that every
// function their scripts call is defined by the scripts they load:
//   node defined_calls_browser.js PLAN.json
// The plan: { chromium, pages: [{ name, url, open, frame, window, fill,
// click }] }. Each page is opened; open (a selector) is clicked when given,
// and the form waited for: in the iframe of the selector frame, in the
// window the click opens (window true) or else in the page. Then each
// frame of the page, and the window, is checked: the names that its inline
// scripts and event attributes call (name(...), not a method) and that
// neither the window nor those scripts define. With click, the form's
// fields of fill (selector => value) are filled, click is pressed in it and
// the page that follows is checked the same way (its text is "after").
// Prints one JSON object: { pages: [{ name, checks: [{ url, undefinedCalls }],
// after, error (where the page's run stopped) }], pageErrors, consoleErrors,
// missing (what could not be loaded) }.
'use strict';

const { runPlan } = require('./browser_support');

// The names called in the frame's own script text that nothing defines.
function undefinedCalls() {
  const texts = [];
  for (const script of document.querySelectorAll('script:not([src])')) texts.push(script.textContent);
  for (const element of document.querySelectorAll('*')) {
    for (const attribute of element.attributes) {
      if (/^on/i.test(attribute.name) || (attribute.name === 'href' && /^\s*javascript:/i.test(attribute.value)))
        texts.push(attribute.value.replace(/^\s*javascript:/i, ''));
    }
  }
  const code = texts.map((text) => text
    .replace(/\/\*[\s\S]*?\*\//g, ' ')
    .replace(/'(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*"/g, "''")
    .replace(/(^|[^:\\])\/\/[^\n]*/g, '$1')).join('\n');
  const declared = new Set();
  for (const m of code.matchAll(/function\s*([\w$]*)\s*\(([^)]*)\)/g)) {
    if (m[1]) declared.add(m[1]);
    for (const parameter of m[2].split(',')) declared.add(parameter.trim());
  }
  for (const m of code.matchAll(/\b(?:var|let|const)\s+([\w$]+)/g)) declared.add(m[1]);
  const keywords = new Set(['if', 'for', 'while', 'switch', 'return', 'function', 'catch', 'typeof', 'new',
    'with', 'do', 'else', 'in', 'of', 'void', 'delete', 'throw', 'instanceof', 'case', 'super', 'this', 'await']);
  const missing = new Set();
  for (const m of code.matchAll(/(^|[^.\w$])([A-Za-z_$][\w$]*)\s*\(/g)) {
    const name = m[2];
    if (keywords.has(name) || declared.has(name)) continue;
    if (typeof window[name] !== 'function') missing.add(name);
  }
  return [...missing];
}

async function checkAll(targets, checks) {
  for (const target of targets) {
    await target.waitForLoadState('load');
    for (const frame of target.frames()) {
      await frame.waitForLoadState('load');
      checks.push({ url: frame.url(), undefinedCalls: await frame.evaluate(undefinedCalls) });
    }
  }
}

runPlan(async (plan, page, result) => {
  result.pages = [];
  result.consoleErrors = [];
  result.missing = [];
  // What could not be loaded is told by its address (the browser's own
  // request of a site icon aside); other errors on the console as they come.
  const watch = (target) => {
    target.on('console', (message) => {
      if (message.type() === 'error' && !/^Failed to load resource/.test(message.text()))
        result.consoleErrors.push(target.url() + ': ' + message.text());
    });
    target.on('response', (response) => {
      if (response.status() >= 400 && !/\/favicon\.ico$/.test(response.url()))
        result.missing.push(response.status() + ' ' + response.url());
    });
  };
  watch(page);
  for (const entry of plan.pages) {
    const seen = { name: entry.name, checks: [] };
    result.pages.push(seen);
    try {
      await checkPage(entry, seen);
    } catch (e) {
      // The next page is still checked.
      seen.error = String((e && e.message) || e);
    }
  }

  async function checkPage(entry, seen) {
    await page.goto(entry.url, { waitUntil: 'load' });
    // The page as it opens, before a click opens the form.
    if (entry.open) await checkAll([page], seen.checks);
    let form = page.mainFrame();
    const targets = [page];
    if (entry.window) {
      const [opened] = await Promise.all([page.waitForEvent('popup'), page.click(entry.open)]);
      opened.on('pageerror', (e) => result.pageErrors.push(String((e && e.message) || e)));
      watch(opened);
      targets.push(opened);
      form = opened.mainFrame();
    } else if (entry.frame) {
      if (entry.open) await page.click(entry.open);
      form = await (await page.waitForSelector(entry.frame)).contentFrame();
      await form.waitForLoadState('load');
    }
    await checkAll(targets, seen.checks);
    if (entry.click) {
      for (const [selector, value] of Object.entries(entry.fill || {})) await form.fill(selector, value);
      await Promise.all([form.waitForNavigation({ waitUntil: 'load' }), form.click(entry.click)]);
      seen.after = (await form.locator('body').innerText()).trim();
      await checkAll([targets[targets.length - 1]], seen.checks);
    }
    for (const opened of targets.slice(1)) await opened.close();
  }
});
