// The accessibility checker axe-core run in a page, for the browser drivers
// of the end-to-end tests: axeViolations(page, runOnly) with runOnly as axe
// takes it ({ type: 'rule', values: [...] } or { type: 'tag', values: [...] })
// gives [ { id, help, targets } ].
'use strict';

const fs = require('fs');

let axeSource = null;

async function axeViolations(page, runOnly) {
  if (axeSource === null) axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  await page.evaluate(axeSource);
  const report = await page.evaluate(
    (only) => window.axe.run(document, { runOnly: only, resultTypes: ['violations'] }), runOnly);
  return report.violations.map((v) => ({
    id: v.id,
    help: v.help,
    targets: v.nodes.map((n) => n.target.join(' ')),
  }));
}

module.exports = { axeViolations };
