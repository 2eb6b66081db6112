// form-validator/bvn_validatorv7.js on a stand-in form, driven by the calls
// generated pages make. Run: node js_validator.test.js
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const {makeForm, makeEvent, loadScripts, run} = require('./js_dom_stub');

const quietConsole = {
    log() {},
    warn() {},
    error() {}
};

function setup(fields, formName = 'f')
{
    const window = loadScripts([ 'calc/jquery.zun.FormCalc.js', 'form-validator/bvn_validatorv7.js' ],
                               {console : quietConsole});
    const form = makeForm(window.document, formName, fields);
    return {window, form};
}

function submit(form)
{
    const event = makeEvent('submit');
    form.dispatchEvent(event);
    return !event.defaultPrevented;
}

function errorText(window, id)
{
    const loc = window.document.getElementById(id);
    return loc ? loc.textContent : null;
}

// One rule on one field: [rule, fields, expected message or '' for a pass].
const ruleCases = [
    [{required: true}, [{type: 'text', name: 'x', value: '  '}], 'Please fill in x'],
    [{required: true}, [{type: 'text', name: 'x', value: 'a'}], ''],
    [{required: true}, [{type: 'checkbox', name: 'x[]', value: 'a'}, {type: 'checkbox', name: 'x[]', value: 'b'}], 'Please fill in x'],
    [{required: true}, [{type: 'select-one', name: 'x', options: [{value: '', selected: true}, {value: 'a'}]}], 'Please fill in x'],
    [{alpha: true}, [{type: 'text', name: 'x', value: 'abc1'}], 'The input for x should be a valid alphabetic value'],
    [{alpha: true}, [{type: 'text', name: 'x', value: ''}], ''],
    [{alpha_s: true}, [{type: 'text', name: 'x', value: 'Ann Lee'}], ''],
    [{alpha: true}, [{type: 'text', name: 'x', value: 'Zoë'}], ''],
    [{alpha_s: true}, [{type: 'text', name: 'x', value: 'Ann\tLee'}], 'The input for x should be a valid alphabetic value'],
    [{alpha: true}, [{type: 'text', name: 'x', value: 'Ann Lee'}], 'The input for x should be a valid alphabetic value'],
    [{alnum: true}, [{type: 'text', name: 'x', value: 'a1'}], ''],
    [{alnum_s: true}, [{type: 'text', name: 'x', value: 'a 1!'}], 'The input for x should be a valid alpha-numeric value'],
    [{numeric: true}, [{type: 'text', name: 'x', value: '-12.5'}], ''],
    [{numeric: true}, [{type: 'text', name: 'x', value: '12a'}], 'The input for x should be a valid numeric value'],
    [{email: true}, [{type: 'text', name: 'x', value: 'a.b@example.org'}], ''],
    [{email: true}, [{type: 'text', name: 'x', value: 'a@b'}], 'The input for x should be a valid email value'],
    [{email: true}, [{type: 'text', name: 'x', value: 'a b@example.org'}], 'The input for x should be a valid email value'],
    [{maxlen: '3'}, [{type: 'text', name: 'x', value: 'abcd'}], 'The length of the input for x should not exceed 3'],
    [{maxlen: '3'}, [{type: 'text', name: 'x', value: 'abc'}], ''],
    [{maxlen: '3'}, [{type: 'text', name: 'x', value: 'a😀é'}], ''], // characters, not UTF-16 units
    [{minlen: '5'}, [{type: 'text', name: 'x', value: 'abcd'}], 'The length of the input for x should be at least 5.'],
    [{greaterthan: '2.50'}, [{type: 'text', name: 'x', value: '2.5'}], 'The value of x should be greater than 2.5'],
    [{greaterthan: '2.50'}, [{type: 'text', name: 'x', value: 'abc'}], 'The value of x should be greater than 2.5'],
    [{lessthan: '10.00'}, [{type: 'text', name: 'x', value: 'wrong'}, {type: 'text', name: 'bvn_x_parsed', value: '9'}], ''],
    [{eqelmnt: 'y'}, [{type: 'text', name: 'x', value: 'p1'}, {type: 'text', name: 'y', value: 'p2'}], 'x should be equal to y'],
    [{neelmnt: 'y'}, [{type: 'text', name: 'x', value: 'p'}, {type: 'text', name: 'y', value: 'p'}], 'x should not be equal to y'],
    [{ltelmnt: 'y'}, [{type: 'text', name: 'x', value: '10'}, {type: 'text', name: 'y', value: '9'}], 'x should be less than y'],
    [{leelmnt: 'y'}, [{type: 'text', name: 'x', value: '9'}, {type: 'text', name: 'y', value: '9'}], ''],
    [{gtelmnt: 'y'}, [{type: 'text', name: 'x', value: '9'}, {type: 'text', name: 'y', value: '10'}], 'x should be greater than y'],
    [{geelmnt: 'y'}, [{type: 'text', name: 'x', value: '2'}, {type: 'text', name: 'y', value: '10'}], 'x should be greater than or equal to y'],
    [{selmin: '2'}, [{type: 'checkbox', name: 'x[]', value: 'a', checked: true}, {type: 'checkbox', name: 'x[]', value: 'b'}], 'Please select at least 2 check boxes for x'],
    [{selmin: '1'}, [{type: 'checkbox', name: 'x', value: 'yes'}], 'Checkbox x should be checked'],
    [{selmax: '1'}, [{type: 'checkbox', name: 'x[]', value: 'a', checked: true}, {type: 'checkbox', name: 'x[]', value: 'b', checked: true}], 'You can select maximum of 1 options for x'],
    [{dontselectchk: 'b'}, [{type: 'checkbox', name: 'x[]', value: 'a'}, {type: 'checkbox', name: 'x[]', value: 'b', checked: true}], "Can't proceed as you selected b"],
    [{dontselectchk: ''}, [{type: 'checkbox', name: 'x', value: 'yes', checked: true}], "Can't proceed as you selected check box x"],
    [{shouldselchk: 'b'}, [{type: 'checkbox', name: 'x[]', value: 'a', checked: true}, {type: 'checkbox', name: 'x[]', value: 'b'}], 'Please select checkbox b'],
    [{selectradio: 'L'}, [{type: 'radio', name: 'x', value: 'S', checked: true}, {type: 'radio', name: 'x', value: 'L'}], 'Please select radio button L'],
    [{dontselectradio: 'S'}, [{type: 'radio', name: 'x', value: 'S', checked: true}, {type: 'radio', name: 'x', value: 'L'}], "Can't proceed as you selected S"],
    [{selone: true}, [{type: 'radio', name: 'x', value: 'S'}, {type: 'radio', name: 'x', value: 'L'}], 'Please select an option for x'],
    [{selone: true}, [{type: 'radio', name: 'x', value: 'S'}, {type: 'radio', name: 'x', value: 'L', checked: true}], ''],
    [{dontselect: '-'}, [{type: 'select-one', name: 'x', options: [{value: '-', selected: true}, {value: 'a'}]}], 'Please select an option for x'],
    [{dontselect: '-'}, [{type: 'select-multiple', name: 'x[]', options: [{value: '-'}, {value: 'a', selected: true}]}], ''],
    [{req_file: true}, [{type: 'file', name: 'x', value: ''}], 'File upload is required for x'],
    [{file_extn: 'jpg;gif'}, [{type: 'file', name: 'x', value: 'C:\\fakepath\\photo.PNG'}], 'Allowed files types are: jpg;gif'],
    [{file_extn: 'jpg;gif'}, [{type: 'file', name: 'x', files: [{name: 'a.JPG'}, {name: 'b.gif'}]}], ''],
    [{max_numfiles: '1'}, [{type: 'file', name: 'x', files: [{name: 'a.jpg'}, {name: 'b.jpg'}]}], 'You can upload only 1 files for this field'],
    [{regexp: '^[A-Z]\\d{3}$'}, [{type: 'text', name: 'x', value: 'A12'}], 'Please enter a valid input for x'],
    [{regexp: '^[A-Z]\\d{3}$'}, [{type: 'text', name: 'x', value: 'A123'}], ''],
    [{regexp: '(unclosed'}, [{type: 'text', name: 'x', value: 'A'}], ''],
    [{before_date: 'FixedDate(2024-01-01)'}, [{type: 'text', name: 'x', value: '2024-02-01'}], 'The date x should be before 2024-01-01'],
    [{after_date: 'Field(start)'}, [{type: 'text', name: 'x', value: '2024-02-01'}, {type: 'text', name: 'start', value: '2024-03-01'}], 'The date x should be after start'],
    [{after_date: 'Field(start)'}, [{type: 'text', name: 'x', value: 'someday'}, {type: 'text', name: 'bvn_x_parsed', value: '2024-04-01'}, {type: 'text', name: 'start', value: '2024-03-01'}], ''],
    [{before_date: 'SameDay'}, [{type: 'text', name: 'x', value: '2999-01-01'}], 'The date x should be before Same day'],
];

// A rule of "x" that compares with a field of another page: [rule, the
// values the processor gave the page by form, expected message or ''].
const otherPageCases = [
    [{eqelmnt: 'email'}, {f: {email: 'a@b.org'}}, ''],
    [{eqelmnt: 'email'}, {f: {email: 'c@d.org'}}, 'x should be equal to email'],
    [{eqelmnt: 'email'}, {g: {email: 'a@b.org'}}, 'x should be equal to email'], // another form's
    [{eqelmnt: 'tags'}, {f: {tags: ['a@b.org']}}, ''],
    // A number typed in the form's culture is compared by its parsed value.
    [{gtelmnt: 'low'}, {f: {low: '1.000,5', bvn_low_parsed: '1000.5'}}, 'x should be greater than low'],
    [{ltelmnt: 'low'}, {f: {low: '1.000,5', bvn_low_parsed: '1000.5'}}, ''],
    [{after_date: 'Field(start)'}, {f: {start: '01.03.2024', bvn_start_parsed: '2024-03-01'}}, 'The date x should be after start'],
    [{before_date: 'Field(start)'}, {f: {start: '01.03.2024', bvn_start_parsed: '2024-03-01'}}, ''],
];

run([
    [
        'a rule compares with a field of another page as the processor gave it, with or without the calculator',
        () => {
            for (const scripts of [['form-validator/bvn_validatorv7.js'],
                                   ['calc/jquery.zun.FormCalc.js', 'form-validator/bvn_validatorv7.js']]) {
                for (const [rule, values, expected] of otherPageCases) {
                    const window = loadScripts(scripts, {console : quietConsole});
                    const value = rule.eqelmnt ? 'a@b.org' : rule.gtelmnt || rule.ltelmnt ? '999' : '2024-02-01';
                    const form = makeForm(window.document, 'f', [{type : 'text', name : 'x', value}]);
                    window.bvn_other_page_values = values;
                    const v = new window.Validator('f');
                    v.addValidation('x', rule);
                    const label = scripts.length + ' ' + JSON.stringify(rule) + ' ' + JSON.stringify(values);
                    assert.strictEqual(submit(form), expected === '', label);
                    assert.strictEqual(errorText(window, 'f_x_errorloc') || '', expected, label);
                }
            }
        }
    ],
    [
        'every browser-side rule and its default message',
        () => {
            for (const [rule, fields, expected] of ruleCases) {
                const {window, form} = setup(fields);
                const v = new window.Validator('f');
                v.addValidation('x', rule);
                const passed = submit(form);
                const label = JSON.stringify(rule) + ' ' + JSON.stringify(fields.map((f) => f.value));
                assert.strictEqual(passed, expected === '', label);
                assert.strictEqual(errorText(window, 'f_x_errorloc') || '', expected, label);
            }
        }
    ],
    [
        'a German form: the numeric type and comparisons read its numbers; a side that is none is told as unreadable',
        () => {
            const unreadable = 'This is not a number as this form writes numbers (for example 1.234,5)';
            const cases = [
                [{numeric: true}, [{type: 'text', name: 'x', value: '18,5'}], ''],
                [{numeric: true}, [{type: 'text', name: 'x', value: '\u22121.234,5'}], ''],
                [{numeric: true}, [{type: 'text', name: 'x', value: '18.5'}], 'The input for x should be a valid numeric value'],
                [{greaterthan: '-3'}, [{type: 'text', name: 'x', value: '\u22122,5'}], ''],
                // A rule written without a message writes its limit as the form writes numbers.
                [{greaterthan: '1.50'}, [{type: 'text', name: 'x', value: '1,2'}], 'The value of x should be greater than 1,5'],
                [{lessthan: '1000.00'}, [{type: 'text', name: 'x', value: '1.000,5'}], 'The value of x should be less than 1.000'],
                [{gtelmnt: 'y'}, [{type: 'text', name: 'x', value: '9 kg'}, {type: 'text', name: 'y', value: '10'}], unreadable],
                [{ltelmnt: 'y'}, [{type: 'text', name: 'x', value: '9.5'}, {type: 'text', name: 'y', value: '10,25'}], unreadable],
                [{ltelmnt: 'y'}, [{type: 'text', name: 'x', value: '9,5'}, {type: 'text', name: 'y', value: '10.25'}], 'y: ' + unreadable],
                [{ltelmnt: 'y'}, [{type: 'text', name: 'x', value: '9,5'}, {type: 'text', name: 'y', value: '10,25'}], ''],
                [{eqelmnt: 'y'}, [{type: 'text', name: 'x', value: 'a@b.de'}, {type: 'text', name: 'y', value: 'a@b.de'}], ''],
                // A number field of another page whose text is none.
                [{gtelmnt: 'lo'}, [{type: 'text', name: 'x', value: '11'}], 'lo: ' + unreadable,
                 {f: {lo: '10 Stück', bvn_lo_parsed: ''}}],
            ];
            for (const [rule, fields, expected, others] of cases) {
                const window = loadScripts([ 'globalize/globalize.js', 'calc/jquery.zun.FormCalc.js',
                                             'form-validator/bvn_validatorv7.js' ], {console : quietConsole});
                const file = path.join(__dirname, '..', 'client', 'globalize', 'cultures', 'globalize.culture.de-DE.js');
                vm.runInContext(fs.readFileSync(file, 'utf8'), vm.createContext(window), {filename : file});
                window.Globalize.culture('de-DE');
                window.bvn_other_page_values = others;
                const form = makeForm(window.document, 'f', fields);
                const v = new window.Validator('f');
                v.addValidation('x', rule);
                const label = JSON.stringify(rule) + ' ' + JSON.stringify(fields.map((f) => f.value));
                assert.strictEqual(submit(form), expected === '', label);
                assert.strictEqual(errorText(window, 'f_x_errorloc') || '', expected, label);
            }
        }
    ],
    [
        'the generated contact script: messages, condition, custom function, escaping',
        () => {
            const {window, form} = setup(
                [
                    {type : 'text', name : 'name', value : ''},
                    {type : 'text', name : 'email', value : 'bob@work.example'},
                    {type : 'text', name : 'company', value : ''},
                    {type : 'text', name : 'code', value : 'A123"</x'},
                ],
                'contact');
            const script = fs.readFileSync(
                path.join(__dirname, '../../codegen/tests/data/scriptgen/validation/contact.js'), 'utf8');
            vm.runInContext(script, window);
            assert.strictEqual(submit(form), false);
            // message box style: one alert with the first message of each failing field
            assert.deepStrictEqual(
                window.alerts,
                [ 'Please fill in name\nSay "which" company\\firm,\nnot </script><script>alert(1)' ]);

            window.alerts.length = 0;
            form.elements.name.value = 'x';
            form.elements.email.value = 'bob@home.example'; // the company rule no longer applies
            assert.strictEqual(submit(form), false, 'the custom function refuses name x');
            assert.deepStrictEqual(window.alerts, []);
            form.elements.name.value = 'Bob';
            assert.strictEqual(submit(form), true);
            form.elements.code.value = 'a123';
            assert.strictEqual(submit(form), false);
            assert.deepStrictEqual(window.alerts, [ 'Please enter a valid input for code' ]);
        }
    ],
    [
        'inline messages are text, appear in the error location and go when fixed',
        () => {
            const {window, form} =
                setup([ {type : 'text', name : 'x', value : ''}, {type : 'text', name : 'y', value : ''} ]);
            const loc = window.document.createElement('div');
            loc.id = 'f_x_errorloc';
            loc.appendChild(window.document.createTextNode('server message'));
            form.insertBefore(loc, form.firstChild);
            const v = new window.Validator('f');
            v.addValidation('x', {required : true, message : '<b>x</b> & co'});
            v.addValidation('y', {required : true});
            assert.strictEqual(submit(form), false);
            assert.strictEqual(loc.childNodes.length, 1);
            assert.strictEqual(loc.childNodes[0].nodeType, 3);
            assert.strictEqual(loc.textContent, '<b>x</b> & co');
            // no placeholder for y: one is made next to the field
            const made = window.document.getElementById('f_y_errorloc');
            assert.strictEqual(made.textContent, 'Please fill in y');
            assert.strictEqual(made.parentNode, form);
            assert.strictEqual(window.document.activeElement, form.elements.x);
            // live validation: a change re-checks the field
            form.elements.x.value = 'ok';
            form.elements.x.dispatchEvent(makeEvent('change'));
            assert.strictEqual(loc.textContent, '');
            form.elements.y.value = 'ok';
            assert.strictEqual(submit(form), true);
            assert.strictEqual(made.textContent, '');
        }
    ],
    [
        'live validation off: a change shows nothing until submission',
        () => {
            const {window, form} = setup([ {type : 'text', name : 'x', value : ''} ]);
            const v = new window.Validator('f', {enable_smart_live_validation : false});
            v.addValidation('x', {required : true});
            form.elements.x.dispatchEvent(makeEvent('change'));
            assert.strictEqual(errorText(window, 'f_x_errorloc'), null);
            assert.strictEqual(submit(form), false);
            assert.strictEqual(errorText(window, 'f_x_errorloc'), 'Please fill in x');
        }
    ],
    [
        'single box: all messages as a list in the form\'s error location',
        () => {
            const {window, form} = setup([
                {type : 'text', name : 'x', value : ''}, {type : 'text', name : 'y', value : '1'},
                {type : 'text', name : 'z', value : 'a'}
            ]);
            const v = new window.Validator(
                'f', {enable_smart_live_validation : false, message_style : 'singlebox'});
            v.addValidation('x', {required : true});
            v.addValidation('x', {minlen : '3'}); // only the first failing rule of a field counts
            v.addValidation('y', {required : true});
            v.addValidation('z', {numeric : true, message : 'z: digits'});
            assert.strictEqual(submit(form), false);
            const box = window.document.getElementById('f_errorloc');
            const items = box.childNodes[0].childNodes.map((li) => li.textContent);
            assert.deepStrictEqual(items, [ 'Please fill in x', 'z: digits' ]);
        }
    ],
    [
        'conditions switch rules on and off',
        () => {
            const {window, form} = setup([
                {type : 'checkbox', name : 'more', value : 'yes'},
                {type : 'text', name : 'details', value : ''}
            ]);
            const v = new window.Validator('f');
            v.addValidation('details', {
                required : true,
                condition : function() { return window.bvn_condition_check('more', 'f'); }
            });
            assert.strictEqual(submit(form), true);
            form.elements.more.checked = true;
            assert.strictEqual(submit(form), false);
        }
    ],
    [
        'skipped: back buttons, hidden sections, default texts, disabled fields',
        () => {
            const {window, form} = setup([
                {type : 'text', name : 'a', value : '', container : 'formsection_1_100'},
                {type : 'text', name : 'b', value : 'Your name'},
                {type : 'text', name : 'c', value : '', disabled : true},
            ]);
            const v = new window.Validator('f');
            for (const name of ['a', 'b', 'c'])
                v.addValidation(name, {required : true});
            form.elements.b.bvnDefaultTextShown = true;
            window.document.getElementById('formsection_1_100').className = 'bvn_cond_hidden';
            assert.strictEqual(errorText(window, 'f_b_errorloc'), null);
            assert.strictEqual(submit(form), false);
            assert.deepStrictEqual(
                [
                    errorText(window, 'f_a_errorloc'), errorText(window, 'f_b_errorloc'),
                    errorText(window, 'f_c_errorloc')
                ],
                [ null, 'Please fill in b', null ]);
            form.bvnSkipValidation = true;
            assert.strictEqual(submit(form), true);
        }
    ],
    [
        'additional functions: the form, or the arguments given',
        () => {
            const {window, form} = setup([ {type : 'text', name : 'x', value : 'v'} ]);
            const v = new window.Validator('f');
            const seen = [];
            v.addAddnlValidationFunction(function(formobj) {
                seen.push(formobj === form);
                return true;
            });
            v.addAddnlValidationFunction(function() {
                seen.push(Array.from(arguments));
                return undefined;
            }, 'a', 2);
            assert.strictEqual(submit(form), true);
            assert.deepStrictEqual(seen, [ true, [ 'a', 2 ] ]);
            v.addAddnlValidationFunction(() => false);
            assert.strictEqual(submit(form), false);
        }
    ],
    [
        'upload widget: its files count for the file rules',
        () => {
            for (const [rule, names, expected] of [
                [{req_file : true}, [], 'File upload is required for x'],
                [{req_file : true}, [ 'a.pdf' ], ''],
                [{max_numfiles : '2'}, [ 'a.pdf', 'b.pdf', 'c.pdf' ], 'You can upload only 2 files for this field'],
            ]) {
                const {window, form} = setup([ {type : 'file', name : 'x', value : ''} ]);
                form.bvnUploads = {x : () => names};
                const v = new window.Validator('f');
                v.addValidation('x', rule);
                assert.strictEqual(submit(form), expected === '', JSON.stringify([rule, names]));
                assert.strictEqual(errorText(window, 'f_x_errorloc') || '', expected);
            }
        }
    ],
    [
        'remote checks: a message as the answer, kept per value until dropped',
        () => {
            const {window, form} = setup([ {type : 'text', name : 'code', value : 'ABC'} ]);
            const requests = [];
            window.XMLHttpRequest = class {
                open(method, url) { this.url = url; }
                send() { requests.push(this); }
            };
            const answer = (request, status, text) => {
                Object.assign(request, {readyState : 4, status, responseText : text});
                request.onreadystatechange();
            };
            form.getAttribute = () => 'order.php?';
            // Once answered, the submission the answer held back is tried again.
            let sent = 0;
            form.requestSubmit = () => { sent += submit(form) ? 1 : 0; };
            const v = new window.Validator('f');
            v.addValidation('code', {remote : '?bvn_validate_captcha=y&k=1'});
            assert.strictEqual(submit(form), false, 'the post waits for the answer');
            assert.strictEqual(requests[0].url, 'order.php?bvn_validate_captcha=y&k=1&bvn_field=code&code=ABC');
            answer(requests[0], 200, '"The code does not match."\n');
            assert.strictEqual(errorText(window, 'f_code_errorloc'), 'The code does not match.');
            assert.strictEqual(submit(form), false, 'the answer is kept');
            assert.strictEqual(requests.length, 1);
            v.dropRemoteAnswers('code');
            submit(form);
            assert.strictEqual(requests.length, 2, 'asked again after a new image');
            answer(requests[1], 200, 'true\n');
            assert.strictEqual(sent, 1, 'a right answer lets the held submission go');
            assert.strictEqual(submit(form), true);
            form.elements.code.value = 'XYZ';
            submit(form);
            answer(requests[2], 500, '<html>error</html>');
            assert.strictEqual(submit(form), true, 'a failed request is left to the server');
            form.elements.code.value = 'UVW';
            submit(form);
            answer(requests[3], 200, 'false');
            assert.strictEqual(errorText(window, 'f_code_errorloc'), 'This value is already submitted');
        }
    ],
    [
        'an unknown rule is ignored, not fatal',
        () => {
            const {window, form} = setup([ {type : 'text', name : 'x', value : ''} ]);
            const v = new window.Validator('f');
            v.addValidation('x', {no_such_rule : true});
            v.addValidation('missing', {required : true});
            assert.strictEqual(submit(form), true);
        }
    ],
]);
