// What the browser drivers of the end-to-end tests share: reading the plan,
// starting Debian's Chromium (headless, through playwright-core; never a
// downloaded browser), collecting the page's script errors and dialogs, and
// printing one JSON object with what the run saw ("error" says where it
// stopped, "pageText" what the page showed then).
'use strict';

const fs = require('fs');
const { chromium } = require('playwright-core');

// body(plan, page, result, context) drives the page and fills result. A plan
// with "locale" ("de-DE") runs the browser in that locale.
function runPlan(body, contextOptions) {
  async function main() {
    const plan = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
    const result = { pageErrors: [], dialogs: [] };
    let browser;
    let page;
    try {
      browser = await chromium.launch({ executablePath: plan.chromium || '/usr/bin/chromium', headless: true });
      const context = await browser.newContext(
        Object.assign({}, contextOptions || {}, plan.locale ? { locale: plan.locale } : {}));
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
      if (browser) await browser.close();
    }
    process.stdout.write(JSON.stringify(result) + '\n');
  }
  main().catch((e) => {
    process.stderr.write(String((e && e.stack) || e) + '\n');
    process.exit(1);
  });
}

module.exports = { runPlan };
