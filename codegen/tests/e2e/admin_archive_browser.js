// Drives Debian's Chromium (headless, through playwright-core) as visitors
// who send files through a form's file field and then as the form's owner
// who downloads the submissions with "Include file uploads", for
// AdminPageEndToEndTest.
//   node admin_archive_browser.js PLAN.json
// The plan: { chromium, formUrl, adminUrl, user, password, files: [paths],
// field, downloads, pictures }. Each file is sent in a submission of its
// own (the name field says which); the archive is saved into downloads.
// Prints one JSON object: "submitted" (pages that said "Thank you"),
// "downloadName", "downloadPath"; "error" says where a run stopped.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan } = require('./browser_support');

runPlan(async (plan, page, result) => {
  fs.mkdirSync(path.dirname(plan.pictures), { recursive: true });
  fs.mkdirSync(plan.downloads, { recursive: true });
  result.submitted = 0;
  for (let i = 0; i < plan.files.length; i++) {
    await page.goto(plan.formUrl, { waitUntil: 'load' });
    await page.fill('[name="name"]', 'visitor ' + i);
    await page.setInputFiles('[name="' + plan.field + '"]', plan.files[i]);
    await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[type="submit"]')]);
    if ((await page.locator('body').innerText()).includes('Thank you')) result.submitted++;
  }

  await page.goto(plan.adminUrl, { waitUntil: 'load' });
  await page.fill('[name="bvn_admin_user"]', plan.user);
  await page.fill('[name="bvn_admin_password"]', plan.password);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[type="submit"]')]);
  await page.check('text=Include file uploads');
  await page.screenshot({ path: plan.pictures + 'archive.png', fullPage: true });
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('text=Download CSV file')]);
  result.downloadName = download.suggestedFilename();
  result.downloadPath = path.join(plan.downloads, result.downloadName);
  await download.saveAs(result.downloadPath);
  result.downloadFailure = await download.failure();
}, { acceptDownloads: true, viewport: { width: 900, height: 560 } });
