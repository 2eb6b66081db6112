// Drives Debian's Chromium (headless, through playwright-core) over the order
// form of ModulesEndToEndTest: the upload widget, the captcha and the way on
// to PayPal (a stand-in on loopback).
//   node modules_browser.js PLAN.json
// The plan: { chromium, url, sessions (PHP's session folder), files (a folder
// for the files to upload), pictures, mode: "order" }. The run:
//   - chooses three files for the widget at once, then one of 3 MB, and
//     reads the error boxes; removes a file and sends two good ones;
//   - types a wrong captcha code and sends: reads the message and whether a
//     post left; loads a new image;
//   - types the right code (read from the session, as the test cannot see
//     the image) and sends: reads the page that goes on to PayPal and what
//     the stand-in got; then goes to the return address it got, as PayPal
//     does after the payment, and reads the thank-you page.
// Mode "total": an order paid by its calculated total (see total).
// Mode "admin-files": the administration page's table of submissions and
// their files, logged in and not (see adminFiles).
// Pictures of what it saw go to plan.pictures + "<name>.png". Prints one JSON
// object with what it saw; "error" says where a run stopped.
'use strict';

const fs = require('fs');
const path = require('path');
const { runPlan, captchaCodeOf } = require('./browser_support');

function makeFile(folder, name, size, head) {
  const file = path.join(folder, name);
  const bytes = Buffer.alloc(size, 0x20);
  Buffer.from(head).copy(bytes);
  fs.writeFileSync(file, bytes);
  return file;
}

async function errorBox(page) {
  const box = page.locator('.qtip .qtip-content').last();
  await box.waitFor({ state: 'visible' });
  const text = await box.innerText();
  const title = await page.locator('.qtip .qtip-titlebar').last().innerText();
  return { title, text };
}

async function widgetFiles(page) {
  return page.$$eval('#docs_container .bvn_upload_file .bvn_upload_name', (names) => names.map((n) => n.textContent));
}

// The code the processor keeps for the page's captcha.
async function captchaCode(plan, page) {
  return captchaCodeOf(plan.sessions, await page.inputValue('[name="bvn_captcha_captcha_k"]'));
}

async function order(plan, page, result, context) {
  fs.mkdirSync(plan.files, { recursive: true });
  const a = makeFile(plan.files, 'first.pdf', 2000, '%PDF-1.4');
  const b = makeFile(plan.files, 'second.jpg', 3000, '\xff\xd8\xff');
  const c = makeFile(plan.files, 'third.pdf', 1000, '%PDF-1.4');
  const big = makeFile(plan.files, 'big.pdf', 3 * 1024 * 1024, '%PDF-1.4');
  let formPosts = 0;
  page.on('request', (request) => {
    if (request.method() === 'POST' && request.isNavigationRequest()) formPosts += 1;
  });

  await page.goto(plan.url, { waitUntil: 'load' });
  const input = '#docs_container input[type=file]';
  await page.setInputFiles(input, [a, b, c]);
  result.countError = await errorBox(page);
  await page.waitForFunction(() => document.querySelectorAll('#docs_container .bvn_uploaded').length === 2);
  result.afterThree = await widgetFiles(page);
  await page.locator('#docs_container').screenshot({ path: plan.pictures + 'upload-widget.png' });
  await page.screenshot({ path: plan.pictures + 'upload-error.png', fullPage: true });

  await page.click('#docs_container .bvn_upload_file:first-child .bvn_upload_remove');
  await page.setInputFiles(input, [big]);
  result.sizeError = await errorBox(page);
  await page.setInputFiles(input, [c]);
  await page.waitForFunction(() => document.querySelectorAll('#docs_container .bvn_uploaded').length === 2);
  result.files = await widgetFiles(page);

  await page.fill('[name="name"]', 'Browsing Bea');
  await page.fill('[name="email"]', 'bea@example.com');
  await page.fill('[name="qty"]', '1');
  await page.fill('[name="bvn_captcha_captcha"]', 'WRONG');
  await page.click('[name="Submit"]');
  await page.waitForFunction(() => /does not match/.test(document.body.innerText));
  result.captchaMessage = await page.locator('#order_bvn_captcha_captcha_errorloc').innerText();
  await page.waitForTimeout(500);
  result.postsAfterWrongCode = formPosts;
  await page.locator('#order').screenshot({ path: plan.pictures + 'captcha.png' });

  const image = page.locator('#img_captcha');
  const before = await image.getAttribute('src');
  const [reloaded] = await Promise.all([
    page.waitForResponse((response) => response.url().includes('bvn_get_captcha=1') && response.url().includes('bvn_rand=')),
    page.click('small a'),
  ]);
  await page.waitForFunction(() => document.getElementById('img_captcha').complete);
  result.refresh = {
    status: reloaded.status(),
    changed: (await image.getAttribute('src')) !== before,
    width: await image.evaluate((img) => img.naturalWidth),
  };

  await page.fill('[name="bvn_captcha_captcha"]', await captchaCode(plan, page));
  // The page that goes on to PayPal sends itself at once; for its picture
  // it is shown without its script, which then runs by hand.
  await page.route((url) => url.pathname.endsWith('/order.php'), async (route) => {
    if (route.request().method() !== 'POST' || !route.request().isNavigationRequest()) return route.continue();
    const response = await route.fetch();
    const body = await response.text();
    result.handOffSendsItself = body.includes("document.getElementById('bvn_paypal_form').submit();");
    await route.fulfill({ response, body: body.replace(/<script[\s\S]*?<\/script>/g, '') });
  });
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[name="Submit"]')]);
  result.handOffText = await page.locator('body').innerText();
  await page.screenshot({ path: plan.pictures + 'paypal-handoff.png', fullPage: true });
  await Promise.all([page.waitForURL('**/webscr.php'),
                     page.evaluate(() => document.getElementById('bvn_paypal_form').submit())]);
  await page.waitForSelector('#fields');
  result.standIn = await page.$$eval('#fields tr', (rows) => {
    const fields = {};
    rows.forEach((row) => { fields[row.cells[0].textContent] = row.cells[1].textContent; });
    return fields;
  });
  // Paid: PayPal sends her back to the return address it was given.
  await page.goto(result.standIn.return, { waitUntil: 'load' });
  result.returnedWho = await page.locator('#who').innerText();
}

// The administration page's submissions table with the files of the rows:
// logged in (plan.user, plan.password), each file cell's links and
// thumbnails, a click on a link and a double click on a row (the files
// they download); then logged out, what the page and a file's address give.
async function adminFiles(plan, page, result, context) {
  const admin = plan.url + '?bvn_adminpage=disp';
  await page.goto(admin, { waitUntil: 'load' });
  await page.fill('[name="bvn_admin_user"]', plan.user);
  await page.fill('[name="bvn_admin_password"]', plan.password);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[type="submit"]')]);
  await page.waitForFunction(() => {
    const grid = document.querySelector('.bvn_grid');
    return document.querySelector('.bvn_grid_table tbody tr[data-id]') && !grid.classList.contains('bvn_grid_loading');
  });
  await page.waitForFunction(() => Array.from(document.querySelectorAll('img.bvn_grid_thumb')).every((i) => i.complete));
  result.links = await page.$$eval('.bvn_grid_table tbody td', (cells) => cells.map((td, i) => ({
    column: i,
    links: Array.from(td.querySelectorAll('a.bvn_grid_file')).map((a) => ({
      href: a.getAttribute('href'),
      text: a.textContent,
      thumbWidth: a.querySelector('img') ? a.querySelector('img').naturalWidth : 0,
    })),
  })).filter((cell) => cell.links.length));
  await page.screenshot({ path: plan.pictures + 'admin-files.png', fullPage: true });
  async function download(action) {
    const [file] = await Promise.all([page.waitForEvent('download'), action()]);
    return { name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path()).length };
  }
  result.clicked = await download(() => page.locator('a.bvn_grid_file', { hasText: plan.click }).click());
  result.doubleClicked = await download(() => page.locator('.bvn_grid_table tbody tr[data-id] td').first().dblclick());

  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('a[href*="bvn_logout=yes"]')]);
  await page.goto(admin, { waitUntil: 'load' });
  await page.waitForTimeout(500);
  result.loggedOut = {
    loginShown: await page.locator('[name="bvn_admin_password"]').isVisible(),
    links: await page.locator('a.bvn_grid_file').count(),
  };
  const direct = await context.request.get(plan.url + result.links[0].links[0].href);
  result.loggedOut.direct = {
    disposition: direct.headers()['content-disposition'] || '',
    loginShown: (await direct.text()).includes('bvn_admin_password'),
  };
}

// An order whose PayPal price is a calculated total: fills plan.fill
// (selector => value), waits until the total field shows a result above 0, reads it,
// sends the form and reads what the PayPal stand-in got.
async function total(plan, page, result) {
  await page.goto(plan.url, { waitUntil: 'load' });
  for (const [selector, value] of Object.entries(plan.fill)) await page.fill(selector, value);
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  // The total shows 0 until the fields filled are read.
  await page.waitForFunction((selector) => /[1-9]/.test(document.querySelector(selector).value), plan.total);
  result.shown = await page.inputValue(plan.total);
  await Promise.all([page.waitForURL('**/webscr.php'), page.click('[name="Submit"]')]);
  await page.waitForSelector('#fields');
  result.standIn = await page.$$eval('#fields tr', (rows) => {
    const fields = {};
    rows.forEach((row) => { fields[row.cells[0].textContent] = row.cells[1].textContent; });
    return fields;
  });
}

runPlan(async (plan, page, result, context) => {
  if (plan.mode === 'order') await order(plan, page, result, context);
  else if (plan.mode === 'total') await total(plan, page, result);
  else if (plan.mode === 'admin-files') await adminFiles(plan, page, result, context);
  else throw new Error('unknown mode ' + plan.mode);
});
