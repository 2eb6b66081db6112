// Drives Debian's Chromium (headless, through playwright-core) through
// submissions of a generated form, one attempt after another on the same
// page, for the tests of the form's validator.
//   node attempts_browser.js PLAN.json
// The plan: { url, chromium, attempts: [ { back, fill, check, press, files, wait, click, double, boxes } ] }
// where back first goes back in the history (Back in the browser; where the
// browser asks to send a post again to show that page, Reload sends it, as a
// visitor would; the attempt then counts that post), fill
// maps selectors to values, press is a key pressed in the last field filled
// ("Escape" closes a calendar), check lists boxes and radio buttons to check, files maps selectors of file fields to
// the files to attach, each { name, size } (filled with "x"; an empty list
// takes the files away), wait is a selector to wait for before the click (a
// file the upload widget has sent), and double makes the click a double click (which
// then waits a while longer for a second page); an attempt without click
// only looks at the page Back gave. Each attempt fills, clicks
// and waits for the next
// page or, when none comes, a while; it records the POST requests that left
// the page (their number and the submission keys they carried), whether a
// new page came, the visible text of the error
// locations, the dialogs opened, the page's text and the values of its
// named text fields (name => value), whether a calendar is open
// (calendarShown), the name of the field with the focus, and the boxes (x, y, width, height) of
// the elements the attempt's boxes name by selector. Prints one JSON object
// with the list of attempts; "error" says where a run stopped.
'use strict';

const { runPlan, goInHistory } = require('./browser_support');

runPlan(async (plan, page, result) => {
  result.attempts = [];
  let posts = 0;
  const keys = [];
  page.on('request', (request) => {
    // The page's own posts (not the upload widget's requests).
    if (request.method() !== 'POST' || request.url().includes('bvn_file_upload=')) return;
    posts += 1;
    keys.push(new URLSearchParams(request.postData() || '').get('bvn_submission_key') || '');
  });
  await page.goto(plan.url, { waitUntil: 'load' });

  for (const attempt of plan.attempts) {
    const postsBefore = posts;
    if (attempt.back) await goInHistory(page, 'back');
    for (const [selector, value] of Object.entries(attempt.fill || {}))
      await page.fill(selector, value);
    if (attempt.press) await page.keyboard.press(attempt.press);
    for (const selector of attempt.check || []) await page.check(selector);
    for (const [selector, files] of Object.entries(attempt.files || {})) {
      await page.setInputFiles(selector, files.map((file) => (
        { name: file.name, mimeType: 'application/pdf', buffer: Buffer.alloc(file.size, 'x') })));
    }
    if (attempt.wait) await page.waitForSelector(attempt.wait, { state: 'attached' });
    const dialogsBefore = result.dialogs.length;
    const navigated = page
      .waitForEvent('framenavigated', { predicate: (f) => f === page.mainFrame(), timeout: 2000 })
      .then(() => true, () => false);
    // Leaving the last field checks it and may move the button: leave it
    // before the click, as a visitor who looks where the button now is.
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    if (attempt.double) await page.dblclick(attempt.click);
    else if (attempt.click) await page.click(attempt.click);
    const seen = { navigated: attempt.click ? await navigated : false };
    if (seen.navigated) await page.waitForLoadState('load');
    if (attempt.double) {
      // A second post, when one left, has its answer shown by now.
      await page.waitForTimeout(1500);
      await page.waitForLoadState('load');
    }
    seen.posts = posts - postsBefore;
    seen.keys = keys.slice(postsBefore);
    seen.dialogs = result.dialogs.slice(dialogsBefore);
    seen.errors = [];
    for (const location of await page.locator('[id$="_errorloc"]').all()) {
      if (await location.isVisible()) {
        const text = (await location.innerText()).trim();
        if (text) seen.errors.push(text);
      }
    }
    seen.text = await page.locator('body').innerText();
    seen.values = await page.$$eval('input[type="text"][name], textarea[name]',
      (fields) => Object.fromEntries(fields.map((field) => [field.name, field.value])));
    // Whether a calendar is open, once none is fading in or out.
    await page.waitForFunction(() => !window.jQuery || window.jQuery(':animated').length === 0);
    seen.calendarShown = await page.locator('#ui-datepicker-div').isVisible();
    seen.focused = await page.evaluate(() => (document.activeElement && document.activeElement.name) || '');
    seen.boxes = [];
    for (const selector of attempt.boxes || [])
      seen.boxes.push(await page.locator(selector).first().boundingBox());
    result.attempts.push(seen);
  }
});
