// Drives Debian's Chromium (headless, through playwright-core) over the
// administration page of a generated form, for AdminPageEndToEndTest.
//   node admin_browser.js PLAN.json
// The plan: { chromium, url, user, password, pictures, downloads, otherSite, sibling, formPath }.
// Opens the page (the login), logs in, reads the page, downloads the CSV file
// with its link, follows a link to the page from otherSite (a page of another
// site, as a mail or bookmark page would be), and logs out; then logs in again
// and sends otherSite's form, which posts to the page from that other site;
// then logs out, lets otherSite's script post wrong logins (its function
// guessLogins(url)) and logs in once more; then lets the page sibling (of
// the same site on another port) set cookies and post wrong logins (its
// function lockOut(url, formPath)) and logs in again.
// Pictures of the login page and the page go to pictures + "login.png" and
// + "page.png". Prints one JSON object with what it saw; "error" says where a
// run stopped.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  fs.mkdirSync(path.dirname(plan.pictures), { recursive: true });
  fs.mkdirSync(plan.downloads, { recursive: true });
  await page.goto(plan.url, { waitUntil: 'load' });
  result.loginText = await page.locator('body').innerText();
  await page.screenshot({ path: plan.pictures + 'login.png', fullPage: true });

  await page.fill('[name="bvn_admin_user"]', plan.user);
  await page.fill('[name="bvn_admin_password"]', plan.password);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[type="submit"]')]);
  // Time for the page's start-up script.
  await page.waitForTimeout(500);
  result.title = await page.title();
  result.topBar = await page.locator('#topbar').innerText();
  await page.screenshot({ path: plan.pictures + 'page.png', fullPage: true });

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=Download CSV file')]);
  result.downloadName = download.suggestedFilename();
  const saved = path.join(plan.downloads, result.downloadName);
  await download.saveAs(saved);
  result.downloadText = fs.readFileSync(saved, 'utf8');

  const isLoginPage = async () => (await page.locator('[name="bvn_admin_password"]').count()) === 1;
  const logIn = async () => {
    await page.fill('[name="bvn_admin_user"]', plan.user);
    await page.fill('[name="bvn_admin_password"]', plan.password);
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[type="submit"]')]);
  };

  // A top-level link from another site keeps the owner logged in.
  await page.goto(plan.otherSite, { waitUntil: 'load' });
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#to-admin')]);
  result.linkShowsLogin = await isLoginPage();
  result.linkTopBar = (await page.locator('#topbar').count()) === 1 ? await page.locator('#topbar').innerText() : '';

  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('text=Logout')]);
  result.loggedOut = await isLoginPage();

  // A post another site's page sends carries no session: the server answers
  // with its login page, not with the refusal of a logged-in post without
  // the page's token.
  await logIn();
  result.loggedInAgain = (await page.locator('#topbar').count()) === 1;
  await page.goto(plan.otherSite, { waitUntil: 'load' });
  const [posted] = await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#post-admin')]);
  result.crossSitePostStatus = posted ? posted.status() : 0;
  result.crossSitePostShowsLogin = await isLoginPage();

  // Wrong passwords another site's script posts to the login from the
  // owner's browser (no click): the owner, logged out, still logs in.
  await page.goto(plan.url, { waitUntil: 'load' });
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('text=Logout')]);
  await page.goto(plan.otherSite, { waitUntil: 'load' });
  result.guessedLogins = await page.evaluate((url) => window.guessLogins(url), plan.url);
  await page.goto(plan.url, { waitUntil: 'load' });
  await logIn();
  result.loggedInAfterGuesses = (await page.locator('#topbar').count()) === 1;
  result.afterGuessesText = await page.locator('body').innerText();

  // A page of the same site on another port sets cookies and posts wrong
  // logins with them (sibling's function lockOut(url, path)): the owner,
  // logged out, still logs in.
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('text=Logout')]);
  await page.goto(plan.sibling, { waitUntil: 'load' });
  result.siblingLogins = await page.evaluate(([url, path]) => window.lockOut(url, path), [plan.url, plan.formPath]);
  await page.goto(plan.url, { waitUntil: 'load' });
  await logIn();
  result.loggedInAfterSibling = (await page.locator('#topbar').count()) === 1;
  result.afterSiblingText = await page.locator('body').innerText();
}, { acceptDownloads: true, viewport: { width: 900, height: 560 } });
