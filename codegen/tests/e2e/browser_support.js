// What the browser drivers of the end-to-end tests share: reading the plan,
// starting Debian's Chromium (headless, through playwright-core; never a
// downloaded browser) or, in the test program's browser_worker.js, taking a
// new context of the browser it keeps, collecting the page's script errors
// and dialogs, and printing one JSON object with what the run saw ("error"
// says where it stopped, "pageText" what the page showed then); with the
// plan's blockCookies, a browser that refuses cookies; with its browserTabs,
// a browser whose own tab commands the driver can give (duplicateTab).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

// A browser with a profile of its own in the empty folder profile (which
// runPlan removes once the browser is closed); its context is the browser.
// Its profile refuses every cookie (plan.blockCookies), as a visitor's
// browser set so does. With plan.browserTabs it holds the tab commands
// extension (written into the profile's folder), whose tabs API is the
// browser's own: what its tab strip's commands do, the driver can do
// (duplicateTab).
async function launchWithProfile(plan, contextOptions, profile) {
  fs.mkdirSync(path.join(profile, 'Default'));
  if (plan.blockCookies) {
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  }
  const args = [];
  if (plan.browserTabs) {
    const extension = path.join(profile, 'tab-commands');
    fs.mkdirSync(extension);
    fs.writeFileSync(path.join(extension, 'manifest.json'), JSON.stringify({
      manifest_version: 3, name: 'Tab commands', version: '1', permissions: ['tabs', 'debugger'],
      background: { service_worker: 'worker.js' },
    }));
    fs.writeFileSync(path.join(extension, 'worker.js'), '// The driver calls the tabs API from here.\n');
    args.push(`--disable-extensions-except=${extension}`, `--load-extension=${extension}`);
  }
  return chromium.launchPersistentContext(profile, Object.assign(
    { executablePath: plan.chromium || '/usr/bin/chromium', headless: true, args }, contextOptions || {}));
}

// The browser's own Duplicate of the tab of page (as its tab strip's
// Duplicate command makes it: a new tab beside it whose history is a copy of
// the tab's, with its session storage, showing its current entry again);
// the new tab's page once its first page has loaded. The context must have
// been launched with plan.browserTabs.
async function duplicateTab(context, page) {
  const started = Date.now();
  let worker;
  while (!(worker = context.serviceWorkers().find((w) => w.url().startsWith('chrome-extension://')))) {
    if (Date.now() - started > 15000) throw new Error('the tab commands extension did not start');
    await context.waitForEvent('serviceworker', { timeout: 1000 }).catch(() => {});
  }
  const session = await context.newCDPSession(page);
  const { targetInfo } = await session.send('Target.getTargetInfo');
  await session.detach();
  const opened = context.waitForEvent('page', { timeout: 15000 });
  await worker.evaluate(async (targetId) => {
    const target = (await chrome.debugger.getTargets()).find((t) => t.id === targetId);
    if (!target || target.tabId === undefined) throw new Error(`no tab shows the target ${targetId}`);
    await chrome.tabs.duplicate(target.tabId);
  }, targetInfo.targetId);
  const duplicate = await opened;
  await duplicate.waitForLoadState('load');
  return duplicate;
}

// body(plan, page, result, context) drives the page and fills result. A plan
// with "locale" ("de-DE") runs the browser in that locale; one with
// ignoreHTTPSErrors takes a certificate signed by nobody (a test's own TLS
// front).
function runPlan(body, contextOptions) {
  // The run browser_worker.js gives this driver, if it does.
  const job = global.bvnBrowserJob;
  async function main() {
    const plan = JSON.parse(fs.readFileSync(job ? job.planFile : process.argv[2], 'utf8'));
    const result = { pageErrors: [], dialogs: [] };
    let browser;
    let shared = false;
    let profile;
    let page;
    try {
      const options = Object.assign({}, contextOptions || {}, plan.locale ? { locale: plan.locale } : {},
        plan.ignoreHTTPSErrors ? { ignoreHTTPSErrors: true } : {});
      let context;
      if (plan.blockCookies || plan.browserTabs) {
        profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bvn-chromium-'));
        context = await launchWithProfile(plan, options, profile);
        browser = context;
      } else {
        const executable = plan.chromium || '/usr/bin/chromium';
        shared = Boolean(job) && job.executable === executable;
        browser = shared ? await job.sharedBrowser()
          : await chromium.launch({ executablePath: executable, headless: true });
        context = await browser.newContext(options);
      }
      page = await context.newPage();
      page.setDefaultTimeout(15000);
      page.on('pageerror', (e) => result.pageErrors.push(String((e && e.message) || e)));
      page.on('dialog', async (dialog) => {
        result.dialogs.push(dialog.message());
        await dialog.dismiss();
      });
      await body(plan, page, result, context);
    } catch (e) {
      result.error = String((e && e.stack) || e);
      if (page) {
        try {
          result.pageText = await page.locator('body').innerText({ timeout: 2000 });
        } catch (ignored) {
          // The page is gone with the browser.
        }
      }
    } finally {
      // The worker's browser stays; the contexts this run made go with it.
      if (shared && browser) {
        for (const made of browser.contexts()) await made.close();
      } else if (browser) {
        await browser.close();
      }
      if (profile) fs.rmSync(profile, { recursive: true, force: true });
    }
    const printed = JSON.stringify(result) + '\n';
    if (job) job.finish(printed);
    else process.stdout.write(printed);
  }
  main().catch((e) => {
    if (job) {
      job.fail(String((e && e.stack) || e));
      return;
    }
    process.stderr.write(String((e && e.stack) || e) + '\n');
    process.exit(1);
  });
}

// The captcha code the processor keeps for a page key, from whichever session
// file in folder holds it (each copy of a form has a session of its own); ''
// when none does.
function captchaCodeOf(folder, key) {
  const pattern = new RegExp(`s:32:"${key}";a:2:\\{s:4:"code";s:\\d+:"([^"]*)"`);
  for (const name of fs.readdirSync(folder)) {
    if (!name.startsWith('sess_')) continue;
    const match = pattern.exec(fs.readFileSync(path.join(folder, name), 'utf8'));
    if (match) return match[1];
  }
  return '';
}

// Back or Forward ('back', 'forward') in the page's history. An entry that
// a post made is not in the cache: Chromium shows its error page (its
// "Confirm Form Resubmission"), and the reload there sends the post again,
// as a visitor does.
async function goInHistory(page, way) {
  try {
    await (way === 'forward' ? page.goForward({ waitUntil: 'load' }) : page.goBack({ waitUntil: 'load' }));
  } catch (e) {
    if (!String(e).includes('ERR_CACHE_MISS')) throw e;
    // The error page takes the frame a moment after the failed navigation.
    await page.waitForFunction(() => document.readyState === 'complete' && /ERR_CACHE_MISS/.test(document.body.innerText));
    await page.reload({ waitUntil: 'load' });
  }
}

module.exports = { runPlan, captchaCodeOf, duplicateTab, goInHistory };
