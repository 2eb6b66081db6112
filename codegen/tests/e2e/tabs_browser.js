// Drives Debian's Chromium (headless, through playwright-core) through a
// generated form in several tabs of one browser, for the tests of what each
// open copy of a form keeps.
//   node tabs_browser.js PLAN.json
// The plan: { url, chromium, blockCookies, browserTabs, steps: [ { tab, duplicateOf, browserDuplicateOf, post,
// goto, open, response, back, forward, reloads, check, fill, captcha, files, wait, click } ] }
// where tab is the index of the tab the step acts in (a tab is opened when
// first named; with duplicateOf, as a browser's Duplicate makes it of that
// tab: its first page starts from the other tab's history entry, with that
// entry's state and a copy of the other tab's session storage, at the other
// tab's address; with browserDuplicateOf, by Chromium's own Duplicate of that
// tab, which needs the plan's browserTabs), post is the body of a form post
// (urlencoded) that a plain HTTP client of someone else sends to the form's
// url, outside the browser (the step records its status and the answer's
// text, and does nothing else), goto loads that address in the tab (a page
// of another site) and waits until the tab shows the form's url, open loads
// the form's url in it (and waits for the answer to a request whose address
// holds response, when given), back goes back one entry of the tab's
// history and forward forward one (an entry a post made is sent again, as
// the visitor confirms it), reloads reloads the tab's page so many times after that (a page
// that answered a post sends the post again), check lists selectors of
// check boxes to tick, fill maps selectors to values, captcha names the
// captcha's field (its key's field is that name with "_k") whose code the
// processor keeps for the page is typed (read from the plan's
// sessionFolder), files maps
// selectors of file fields to the files to attach, each
// { name, size } (filled with "x"), wait is a selector to wait for before
// the click, and click a selector to click (the step then waits for the next
// page, or a while). With blockCookies the browser refuses every cookie, as
// a visitor's browser set so does. Each step records the POST requests that
// left its tab, whether a new page came, the visible text of the error
// locations and of the page, and the values of its named text fields. The
// result also lists every address asked for and every copy key posted.
// Prints one JSON object with the list of steps; "error" says where a run
// stopped.
'use strict';

const { runPlan, duplicateTab, goInHistory, captchaCodeOf } = require('./browser_support');

runPlan(async (plan, firstPage, result, context) => {
  result.steps = [];
  const tabs = [firstPage];
  const posts = new Map();
  // Every address the tabs asked for, and every copy key their requests
  // posted (what a server's log would hold, and what it must not).
  result.addresses = [];
  result.postedCopies = [];
  const watch = (page) => {
    posts.set(page, 0);
    page.on('request', (request) => {
      result.addresses.push(request.url());
      const body = request.postData() || '';
      for (const match of body.matchAll(/bvn_form_copy(?:=|"\r\n\r\n)([0-9a-f]{32})/g))
        if (!result.postedCopies.includes(match[1])) result.postedCopies.push(match[1]);
      if (request.method() === 'POST' && !request.url().includes('bvn_file_upload=')) posts.set(page, posts.get(page) + 1);
    });
  };
  watch(firstPage);

  const track = (page) => {
    page.setDefaultTimeout(15000);
    page.on('pageerror', (e) => result.pageErrors.push(String((e && e.message) || e)));
    watch(page);
    tabs.push(page);
  };
  for (const step of plan.steps) {
    if (step.post !== undefined) {
      const answer = await fetch(plan.url, {
        method: 'POST', body: step.post, redirect: 'manual',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      });
      result.steps.push({ status: answer.status, text: await answer.text() });
      continue;
    }
    if (step.browserDuplicateOf !== undefined && tabs.length === step.tab) {
      const duplicate = await duplicateTab(context, tabs[step.browserDuplicateOf]);
      track(duplicate);
    }
    while (tabs.length <= step.tab) track(await context.newPage());
    const page = tabs[step.tab];
    const postsBefore = posts.get(page);
    if (step.duplicateOf !== undefined) {
      const from = tabs[step.duplicateOf];
      const copied = await from.evaluate(() => ({
        state: history.state,
        storage: JSON.stringify(Object.assign({}, sessionStorage)),
      }));
      await page.addInitScript(({ state, storage }) => {
        // Once, on the first page of the tab: what Duplicate copies.
        if (sessionStorage.getItem('bvnTestDuplicated')) return;
        for (const [name, value] of Object.entries(JSON.parse(storage))) sessionStorage.setItem(name, value);
        sessionStorage.setItem('bvnTestDuplicated', '1');
        history.replaceState(state, '');
      }, copied);
      await page.goto(from.url(), { waitUntil: 'load' });
    }
    if (step.goto) {
      await page.goto(step.goto, { waitUntil: 'load' });
      await page.waitForURL(plan.url, { waitUntil: 'load' });
    }
    if (step.open) {
      const answered = step.response
        ? page.waitForResponse((response) => response.url().includes(step.response)) : null;
      await page.goto(plan.url, { waitUntil: 'load' });
      if (answered) await answered;
    }
    if (step.back) await goInHistory(page, 'back');
    if (step.forward) await goInHistory(page, 'forward');
    for (let i = 0; i < (step.reloads || 0); i++) await page.reload({ waitUntil: 'load' });
    for (const selector of step.check || []) await page.check(selector);
    for (const [selector, value] of Object.entries(step.fill || {}))
      await page.fill(selector, value);
    if (step.captcha) {
      const key = await page.inputValue(`[name="${step.captcha}_k"]`);
      await page.fill(`[name="${step.captcha}"]`, captchaCodeOf(plan.sessionFolder, key));
    }
    for (const [selector, files] of Object.entries(step.files || {})) {
      await page.setInputFiles(selector, files.map((file) => (
        { name: file.name, mimeType: 'text/plain', buffer: Buffer.alloc(file.size, 'x') })));
    }
    if (step.wait) await page.waitForSelector(step.wait, { state: 'attached' });
    const seen = { navigated: false };
    if (step.click) {
      const navigated = page
        .waitForEvent('framenavigated', { predicate: (f) => f === page.mainFrame(), timeout: 3000 })
        .then(() => true, () => false);
      await page.evaluate(() => document.activeElement && document.activeElement.blur());
      await page.click(step.click);
      seen.navigated = await navigated;
      if (seen.navigated) await page.waitForLoadState('load');
    }
    seen.posts = posts.get(page) - postsBefore;
    seen.errors = [];
    for (const location of await page.locator('[id$="_errorloc"], .bvn_upload_resend').all()) {
      if (await location.isVisible()) {
        const text = (await location.innerText()).trim();
        if (text) seen.errors.push(text);
      }
    }
    seen.text = await page.locator('body').innerText();
    seen.values = {};
    for (const field of await page.locator('input[type="text"][name], textarea[name]').all())
      seen.values[await field.getAttribute('name')] = await field.inputValue();
    result.steps.push(seen);
  }
});
