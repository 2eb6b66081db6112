// Drives Debian's Chromium (headless, through playwright-core) over a
// generated form, for FormRuntimeEndToEndTest.
//   node browser_check.js PLAN.json
// The plan: { url, chromium, blocked: { fill, click, errorLocation },
// steps: [ { fill, click } ], attack: { action, fields, list } } where fill
// maps selectors to values and fields is a list of [name, value] pairs. First
// the blocked attempt: fill, click, and see whether a request left the page
// and what the error location shows. Then each step fills, clicks and waits
// for the next page. Last a page of another origin posts the fields to the
// action as it loads; what comes back is read: its text, the values chosen in
// the named list and the dialogs its scripts opened. Prints one JSON object
// with what it saw; "error" says where a run stopped.
'use strict';

const { runPlan } = require('./browser_support');

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// A page that posts the fields to the action as soon as it is read.
function autoPostPage(attack) {
  const inputs = attack.fields
    .map(([name, value]) => `<input type="hidden" name="${escapeHtml(name)}" value="${escapeHtml(value)}">`)
    .join('');
  return `<!DOCTYPE html><html><body><form method="post" action="${escapeHtml(attack.action)}">${inputs}</form>` +
    '<script>document.forms[0].submit();</script></body></html>';
}

async function fillAll(page, fill) {
  for (const [selector, value] of Object.entries(fill || {}))
    await page.fill(selector, value);
}

runPlan(async (plan, page, result) => {
  result.steps = [];
  let posts = 0;
  page.on('request', (request) => {
    if (request.method() === 'POST') posts += 1;
  });

  await page.goto(plan.url, { waitUntil: 'load' });

  const blocked = plan.blocked;
  await fillAll(page, blocked.fill);
  const before = posts;
  await page.click(blocked.click);
  // A submission the validator let through would be under way by now.
  await page.waitForTimeout(1500);
  result.blockedPosts = posts - before;
  result.blockedPageText = await page.locator('body').innerText();
  result.blockedPageHtml = await page.content();
  const location = page.locator(blocked.errorLocation);
  if ((await location.count()) > 0) {
    result.blockedErrorText = await location.first().innerText();
    result.blockedErrorVisible = await location.first().isVisible();
  } else {
    result.blockedErrorText = null;
    result.blockedErrorVisible = false;
  }

  for (const step of plan.steps) {
    await fillAll(page, step.fill);
    const navigated = page.waitForEvent('framenavigated', { predicate: (f) => f === page.mainFrame() });
    await page.click(step.click);
    await navigated;
    await page.waitForLoadState('load');
    result.steps.push(await page.locator('body').innerText());
  }
  result.finalText = result.steps.length ? result.steps[result.steps.length - 1] : null;

  if (plan.attack) {
    const dialogsBefore = result.dialogs.length;
    const arrived = page.waitForEvent('framenavigated', {
      predicate: (f) => f === page.mainFrame() && f.url().startsWith(plan.attack.action.split('?')[0]),
    });
    await page.goto('data:text/html,' + encodeURIComponent(autoPostPage(plan.attack)));
    await arrived;
    await page.waitForLoadState('load');
    // Time for focus and load handlers the answer might carry.
    await page.waitForTimeout(1000);
    result.attackText = await page.locator('body').innerText();
    result.attackSelected = await page.$$eval(`select[name="${plan.attack.list}"] option`,
      (options) => options.filter((o) => o.selected).map((o) => o.value));
    result.attackDialogs = result.dialogs.slice(dialogsBefore);
  }
});
