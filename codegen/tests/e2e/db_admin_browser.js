// Drives Debian's Chromium (headless, through playwright-core) over the
// administration page of a generated form that keeps its data in a
// database, for DatabaseEndToEndTest.
//   node db_admin_browser.js PLAN.json
// The plan: { chromium, url, user, password, pictures, downloads, mode, ... }
// with mode
//   "grid":      reads the submissions table, its second page, the table
//                sorted by name, a search (plan.search); hides a column with
//                the field selector (plan.hide), loads the page again and
//                exports the table to CSV.
//   "edit-list": loads the list "colors" into the editor, replaces its text
//                with plan.newText, updates it and reads the form's list.
//   "files":     reads the grid's notice and its links to uploaded files
//                ({ notice, links: [{ text, isolated }], fetched: [texts the
//                links give] }), then exports the table with "Include file
//                uploads" (archivePath).
//   "a11y":      checks the login page and, logged in, the page with its
//                grid and list editor loaded against WCAG 2 level A with
//                axe-core ({ login, page } violations; a grid's scroll area
//                that the keyboard cannot reach is one).
// Pictures go to plan.pictures + "admin-<mode>.png". Prints one JSON object
// with what it saw; "error" says where a run stopped.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan } = require('./browser_support');
const { axeViolations } = require('./axe_check');

const WCAG_A = { type: 'tag', values: ['wcag2a', 'wcag21a'] };

async function logIn(plan, page) {
  await page.goto(plan.url + '?bvn_adminpage=disp', { waitUntil: 'load' });
  await page.fill('[name="bvn_admin_user"]', plan.user);
  await page.fill('[name="bvn_admin_password"]', plan.password);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[type="submit"]')]);
}

async function gridStatus(page) {
  await page.waitForFunction(() => {
    const status = document.querySelector('.bvn_grid_status');
    const grid = document.querySelector('.bvn_grid');
    return status && status.textContent !== '' && grid && !grid.classList.contains('bvn_grid_loading');
  });
  return page.locator('.bvn_grid_status').innerText();
}

// Runs the action and waits for the grid's next answer.
async function gridAction(page, action) {
  await Promise.all([page.waitForResponse((r) => r.url().includes('bvn_adminpage=recs')), action()]);
  return gridStatus(page);
}

async function columnVisible(page, name) {
  return page.locator(`.bvn_grid_table th[data-column="${name}"]`).isVisible();
}

async function grid(plan, page, result) {
  await logIn(plan, page);
  result.status = await gridStatus(page);
  result.cells = await page.$$eval('.bvn_grid_table td', (cells) => cells.map((c) => c.textContent));
  // How each cell embeds its text: its direction isolated, taken from its own text.
  result.cellDirections = await page.$$eval('.bvn_grid_table td', (cells) => cells.map(
    (c) => getComputedStyle(c).unicodeBidi + ' ' + c.dir));
  result.selectorOptions = await page.$$eval('.fld_sel_container select option', (o) => o.map((x) => x.text));
  result.headers = await page.$$eval('.bvn_grid_table th', (cells) => cells.map((c) => c.textContent));
  await page.click('.bvn_ms_button');
  result.selectorLabels = await page.$$eval('.bvn_ms_list label', (labels) => labels.map((l) => l.textContent));
  await page.click('.bvn_ms_button');
  await page.screenshot({ path: plan.pictures + 'admin-grid.png', fullPage: true });

  result.statusPage2 = await gridAction(page, () => page.click('.bvn_grid_next'));
  await gridAction(page, () => page.click('.bvn_grid_table th[data-column="name"]'));
  result.firstNameAscending = await page.locator('.bvn_grid_table tbody tr:first-child td:nth-child(3)').textContent();
  await page.fill('.bvn_grid_search', plan.search);
  result.searchStatus = await gridAction(page, () => page.click('.bvn_grid_find'));

  await page.click('.bvn_ms_button');
  await page.locator('.bvn_ms_list label', { hasText: plan.hide }).locator('input').uncheck();
  result.hiddenVisible = await columnVisible(page, plan.hide);
  await page.screenshot({ path: plan.pictures + 'admin-grid-hidden.png', fullPage: true });
  await page.reload({ waitUntil: 'load' });
  await gridStatus(page);
  result.hiddenVisibleAfterReload = await columnVisible(page, plan.hide);

  fs.mkdirSync(plan.downloads, { recursive: true });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=Export to CSV')]);
  const saved = path.join(plan.downloads, download.suggestedFilename());
  await download.saveAs(saved);
  result.csv = fs.readFileSync(saved, 'utf8');
}

async function files(plan, page, result) {
  await logIn(plan, page);
  result.status = await gridStatus(page);
  const notice = page.locator('.bvn_grid_notice');
  result.notice = (await notice.isVisible()) ? await notice.innerText() : '';
  result.links = await page.$$eval('a.bvn_grid_file', (links) => links.map((a) => ({
    text: a.textContent, isolated: a.querySelector('bdi') !== null && a.querySelector('bdi').textContent === a.textContent })));
  const hrefs = await page.$$eval('a.bvn_grid_file', (links) => links.map((a) => a.href));
  result.fetched = [];
  for (const href of hrefs) result.fetched.push(await page.evaluate(async (url) => (await fetch(url)).text(), href));
  await page.screenshot({ path: plan.pictures + 'admin-files.png', fullPage: true });
  fs.mkdirSync(plan.downloads, { recursive: true });
  await page.check('text=Include file uploads');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=Export to CSV')]);
  result.archivePath = path.join(plan.downloads, download.suggestedFilename());
  await download.saveAs(result.archivePath);
}

async function editList(plan, page, result) {
  await logIn(plan, page);
  await page.waitForFunction(() => document.querySelectorAll('#bvn_admin_list option').length > 0);
  await page.selectOption('#bvn_admin_list', 'colors');
  await page.click('#bvn_list_load_button');
  await page.waitForFunction(() => document.querySelector('#bvn_list_editor').getAttribute('data-list') === 'colors');
  result.loadedText = await page.inputValue('#bvn_list_editor');
  await page.fill('#bvn_list_editor', plan.newText);
  await page.click('#bvn_list_editor_button');
  await page.waitForFunction(() => document.querySelector('#bvn_list_msg').textContent !== '');
  result.message = await page.locator('#bvn_list_msg').innerText();
  await page.screenshot({ path: plan.pictures + 'admin-lists.png', fullPage: true });

  await page.goto(plan.url, { waitUntil: 'load' });
  await page.waitForFunction(() => document.querySelectorAll('#colors option').length > 3);
  result.colorsAfterEdit = await page.$$eval('#colors option', (options) => options.map((o) => o.text));
  await page.screenshot({ path: plan.pictures + 'form-after-edit.png', fullPage: true });
}

async function accessibility(plan, page, result) {
  await page.goto(plan.url + '?bvn_adminpage=disp', { waitUntil: 'load' });
  result.login = await axeViolations(page, WCAG_A);
  await logIn(plan, page);
  await gridStatus(page);
  await page.waitForFunction(() => document.querySelectorAll('#bvn_admin_list option').length > 0);
  await page.selectOption('#bvn_admin_list', 'colors');
  await page.click('#bvn_list_load_button');
  await page.waitForFunction(() => document.querySelector('#bvn_list_editor').getAttribute('data-list') === 'colors');
  result.page = await axeViolations(page, WCAG_A);
  await page.screenshot({ path: plan.pictures + 'admin-a11y.png', fullPage: true });
}

runPlan(async (plan, page, result) => {
  fs.mkdirSync(path.dirname(plan.pictures), { recursive: true });
  if (plan.mode === 'grid') await grid(plan, page, result);
  else if (plan.mode === 'edit-list') await editList(plan, page, result);
  else if (plan.mode === 'files') await files(plan, page, result);
  else if (plan.mode === 'a11y') await accessibility(plan, page, result);
  else throw new Error('unknown mode ' + plan.mode);
}, { acceptDownloads: true, viewport: { width: 1100, height: 800 } });
