// The client scripts with current jQuery in headless Chromium: a page laid
// out like a generated one (the same calls in the same order) runs its
// checks and writes the results into itself; the dumped page is read here.
// Plain node; exits 77 (skipped) when Chromium or jQuery is missing.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');

const client = path.resolve(__dirname, '..', 'client');

function findJQuery()
{
    const installed = path.join(client, 'jquery', 'jquery-1.7.2.min.js');
    if (fs.existsSync(installed) && !/Placeholder/.test(fs.readFileSync(installed, 'utf8').slice(0, 400)))
        return installed;
    const debian = '/usr/share/javascript/jquery/jquery.js';
    return fs.existsSync(debian) ? debian : null;
}

function findChromium()
{
    for (const name of [process.env.BVN_CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'])
        if (name && fs.existsSync(name))
            return name;
    return null;
}

const jquery = findJQuery();
const chromium = findChromium();
if (!jquery || !chromium) {
    console.log('skipped: ' + (!jquery ? 'no jQuery' : 'no Chromium'));
    process.exit(77);
}

const url = (file) => 'file://' + file;
const scripts =
    [
        jquery, 'jquery.zun.utils.js', 'calc/jquery.zun.FormCalc.js', 'jquery.zun.number.js', 'sessvars.js',
        'jquery.zun.formsave.js', 'form-validator/bvn_validatorv7.js'
    ]
        .map((f) => `<script src='${
                 url(path.isAbsolute(f) ? f : path.join(client, f))}' type='text/javascript'></script>`)
        .join('\n');

const page = `<!DOCTYPE html>
<html><head><meta charset='utf-8'/>${scripts}</head>
<body>
<iframe name='sink' style='display:none'></iframe>
<form id='survey' class='bvn_form' method='post' action='about:blank' target='sink'>
  <div id='survey_errorloc' class='error_strings'></div>
  <input type='hidden' name='bvn_form_page_num' value='1'/>
  <div id='name_container'><div id='survey_name_errorloc' class='error_strings'></div>
    <input type='text' name='name' id='name'/></div>
  <input type='checkbox' name='more' id='more' value='yes'/>
  <div id='formsection_1_100'><input type='text' name='details' id='details'/></div>
  <input type='text' name='qty' id='qty' value='2'/>
  <input type='text' name='price' id='price' value='1,000'/>
  <input type='text' name='bvn_price_parsed' id='bvn_price_parsed' style='display:none'/>
  <input type='text' name='total' id='total' readonly='readonly'/>
  <input type='text' name='bvn_total_parsed' id='bvn_total_parsed' style='display:none'/>
  <div id='prev_2_container' class='loading_div'><a id='prev_2' href='javascript:void(0);'>Back</a></div>
  <div id='next_2_container' class='loading_div'><input type='submit' name='next_2' value='Next' id='next_2'/></div>
</form>
<pre id='result'>not run</pre>
<script type='text/javascript'>
$(function()
{
   bvn_init_default_text("survey","name","Your name");
   bvn_init_special_action_button('survey','prev_2','bvn_prev_page');
   bvn_show_loading_on_formsubmit('survey','next_2');
   new bvn_number_field('price','survey',{mirror:'bvn_price_parsed'});
   $('form#survey #total').formCalc("qty*price",{currency_format:true, mirror:'bvn_total_parsed'});
});
$('#formsection_1_100').dispCondition('more','survey');
$('form#survey').zunSaveForm();
var progressLoaded = false;
$(window).load(function()
{
 progressLoaded = true;
}
);
</script>
<script type='text/javascript'>
var surveyValidator = new Validator("survey");
surveyValidator.addValidation("name",{required:true,message:"Please fill in name"} );
surveyValidator.addValidation("details",{required:true,message:"Details please",condition:function(){ return bvn_condition_check('more','survey')}} );
</script>
<script type='text/javascript'>
window.addEventListener('load', function () {
  setTimeout(function () {
    var out = [];
    function check(name, ok) { out.push((ok ? 'ok   ' : 'FAIL ') + name); }
    function submitEvent() {
      var e = new Event('submit', {bubbles: true, cancelable: true});
      document.getElementById('survey').dispatchEvent(e);
      return !e.defaultPrevented;
    }
    var form = document.getElementById('survey');
    try {
      check('old $(window).load(fn) runs', progressLoaded === true);
      check('$.browser is there for old pages', $.browser && $.browser.msie === false);
      check('number field mirror', $('#bvn_price_parsed').val() === '1000');
      check('calculated on start', $('#total').val() === '2,000.00' && $('#bvn_total_parsed').val() === '2000');
      $('#qty').val('3').trigger('change');
      check('recalculated on change', $('#total').val() === '3,000.00');
      $('#price').val('2.5');
      $('#price')[0].dispatchEvent(new Event('input', {bubbles: true}));
      check('number field feeds the calculation', $('#total').val() === '7.50');
      check('section hidden while the condition fails', $('#formsection_1_100').is(':hidden'));
      check('default text shown', $('#name').val() === 'Your name');

      check('empty required field stops the submission', submitEvent() === false);
      check('its message in the error location', $('#survey_name_errorloc').text() === 'Please fill in name');
      check('no loading sign after a refused submission', $('#next_2').css('visibility') !== 'hidden');
      check('rule in a hidden section skipped', $('#survey_details_errorloc').length === 0);

      $('#more').trigger('click');
      check('section shown when the box is checked', $('#formsection_1_100').is(':visible'));
      $('#name').trigger('focus');
      check('default text goes on focus', $('#name').val() === '');
      $('#name').val('Ann').trigger('change');
      check('live validation clears the message', $('#survey_name_errorloc').text() === '');
      check('conditional rule now applies', submitEvent() === false && $('#survey_details_errorloc').text() === 'Details please');
      $('#details').val('more words').trigger('change');

      $('#next_2').trigger('click'); // submits into the sink frame
      check('valid form submitted, loading sign shown for its button', $('#next_2').css('visibility') === 'hidden' && $('#next_2_container').hasClass('bvn_loading'));
      check('second submission stopped', submitEvent() === false);
      var saved = sessvars['bvn_form_survey_1'];
      check('page values kept for the visit', saved && saved.name[0] === 'Ann' && saved.details[0] === 'more words' && !saved.bvn_price_parsed);

      form.bvnSubmitting = false;
      $('#name').val('');
      $('#prev_2').trigger('click');
      check('back link submits without checks, under its name',
            $('input[type=hidden][name=bvn_prev_page]').length === 1 && $('#survey_name_errorloc').text() === '');

      bvn_clear_form('form#survey');
      setTimeout(function () {
        check('clear empties the fields', $('#qty').val() === '' && $('#more').prop('checked') === false &&
              $('#bvn_price_parsed').val() === '');
        document.getElementById('result').textContent = out.join('\\n');
      }, 50);
    } catch (e) {
      out.push('FAIL exception ' + e + ' ' + e.stack);
      document.getElementById('result').textContent = out.join('\\n');
    }
  }, 0);
});
</script>
</body></html>
`;

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bvn_client_'));
const file = path.join(dir, 'page.html');
fs.writeFileSync(file, page);
let dom = '';
try {
    dom = execFileSync(chromium,
                       [
                           '--headless', '--no-sandbox', '--disable-gpu', '--allow-file-access-from-files',
                           '--user-data-dir=' + path.join(dir, 'profile'), '--virtual-time-budget=5000',
                           '--dump-dom', url(file)
                       ],
                       {encoding : 'utf8', timeout : 60000, stdio : [ 'ignore', 'pipe', 'ignore' ]});
} finally {
    fs.rmSync(dir, {recursive : true, force : true});
}
const match = /<pre id="result">([\s\S]*?)<\/pre>/.exec(dom);
const result =
    match ? match[1].replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>') : 'no result';
console.log(result);
const passed = match && !/FAIL|not run/.test(result) && /ok {3}/.test(result);
process.exit(passed ? 0 : 1);
