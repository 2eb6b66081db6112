<?php
// What people get from an accepted submission, through the real processor:
// the owner's mail (subject, body, Reply-To) and the auto-response carry the
// submitted values, the thank-you page shows them, and a form kept in the
// session cannot be processed twice.

require __DIR__ . '/processor_common.php';

$lib = build_library(array_merge(['autoresponse-sender.inc', 'confirmpage.inc'], library_order()));

// Mail subject header as text.
function subject_of(array $mail)
{
    return iconv_mime_decode($mail['headers']['subject'][0] ?? '', 0, 'UTF-8');
}

function header_text(array $mail, $name)
{
    return implode(', ', $mail['headers'][$name] ?? []);
}

// The mail whose To holds that address, or null.
function mail_to(array $mails, $address)
{
    foreach ($mails as $mail) {
        if (strpos(header_text($mail, 'to'), $address) !== false) {
            return $mail;
        }
    }
    return null;
}

$mailDir = make_temp_dir('bvn_proc_mails_');
$sessions = make_temp_dir('bvn_proc_sess_');

// ---- the one-page order form: owner mail, auto-response, thank-you page ----
$dir = make_temp_dir('bvn_proc_submit_');
[$script, $config] = copy_generated_form('processing_multi', 'order', $dir, $lib, 'Order from %name%',
    "<p>Name: %name%</p>\n<p>E-mail: %email%</p>\n<p>Size: %size%</p>\n",
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title></head>"
    . "<body><p id='thanks'>Thank you, %name%. Your size: %size%.</p></body></html>\n");
$config = str_replace("/templ/order_email_body.txt\"),'')", "/templ/order_email_body.txt\"),'%email%')", $config);
$config = str_replace("\$formproc_obj->addModule(\$data_email_sender);",
    "\$data_email_sender->AddToAddr('Owner <owner@example.com>');\n\$formproc_obj->addModule(\$data_email_sender);\n"
    . "\$auto_resp = new FM_AutoResponseSender('Your order, %name%', '<p>We got your order of size %size%, %name%.</p>');\n"
    . "\$auto_resp->SetToVariables('name','email');\n\$formproc_obj->addModule(\$auto_resp);",
    $config);
check(strpos($config, "'%email%')") !== false && strpos($config, 'FM_AutoResponseSender') !== false,
    'the order form is configured with an owner, Reply-To and an auto-response');
file_put_contents($script, $config);

[, , $page] = run_request($script, 'GET');
[$idVar, $idValue] = form_id_pair($page);
$post = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada & Co',
         'email' => 'ada@example.com', 'size' => 'L'];
[$status, , $page] = run_request($script, 'POST', [], $post, ['mail_dir' => $mailDir]);
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, Ada &amp; Co. Your size: L.</p>") !== false,
    'the thank-you page shows the submitted values, escaped');
$mails = bvn_stored_mails($mailDir);
check(count($mails) === 2, 'one owner mail and one auto-response');
$owner = mail_to($mails, 'owner@example.com');
check($owner !== null && subject_of($owner) === 'Order from Ada & Co', 'the owner mail\'s subject holds the name');
check($owner !== null && strpos($owner['body'], "<p>Name: Ada &amp; Co</p>\n<p>E-mail: ada@example.com</p>\n<p>Size: L</p>") !== false,
    'the owner mail\'s body holds the submitted values');
check($owner !== null && header_text($owner, 'reply-to') === 'ada@example.com', 'Reply-To is the visitor\'s address');
$response = mail_to($mails, 'ada@example.com');
check($response !== null && subject_of($response) === 'Your order, Ada & Co'
    && strpos($response['body'], '<p>We got your order of size L, Ada &amp; Co.</p>') !== false,
    'the auto-response goes to the visitor with the submitted values');
foreach ($mails as $mail) {
    check(!preg_match('/%[A-Za-z_]+%/', subject_of($mail) . $mail['body']), 'no template field is left in a mail');
}

// A double click on Submit: two posts of the same page at once are one
// submission, and both get its thank-you page, as does the same post sent
// again a moment later; the page shown anew is a new submission.
[, , $page] = run_request($script, 'GET');
$twice = $post + ['bvn_submission_key' => submission_key($page)];
check($twice['bvn_submission_key'] !== '', 'the form page carries a key of its own');
$first = start_request($script, 'POST', [], $twice, ['mail_dir' => $mailDir]);
$second = start_request($script, 'POST', [], $twice, ['mail_dir' => $mailDir]);
$answers = [finish_request($first), finish_request($second), run_request($script, 'POST', [], $twice, ['mail_dir' => $mailDir])];
foreach ($answers as $i => [$status, , $answer]) {
    check($status === 200 && strpos($answer, "<p id='thanks'>Thank you, Ada &amp; Co. Your size: L.</p>") !== false,
        "post $i of the same page gets the thank-you page");
}
$mails = bvn_stored_mails($mailDir);
check(count($mails) === 2 && mail_to($mails, 'owner@example.com') !== null, 'the same page posted three times sends its mails once');
[, , $page] = run_request($script, 'GET');
check(submission_key($page) !== $twice['bvn_submission_key'], 'each showing of the page has a key of its own');
[, , $answer] = run_request($script, 'POST', [], ['bvn_submission_key' => submission_key($page)] + $post, ['mail_dir' => $mailDir]);
check(strpos($answer, 'Thank you, Ada') !== false && count(bvn_stored_mails($mailDir)) === 2, 'the page shown anew is a new submission');
$answer = run_request($script, 'POST', [], $twice, ['mail_dir' => $mailDir, 'remote_addr' => '198.51.100.99'])[2];
check(strpos($answer, 'Thank you, Ada') !== false && count(bvn_stored_mails($mailDir)) === 2,
    'another visitor who posts the key is not given the first one\'s page: the post is a submission of its own');

// In the HTML mails a value's line breaks become <br />, the text escaped as before.
[, , $page] = run_request($script, 'POST', [], ['name' => "Ada <b>\r\nLovelace\nand Co"] + $post, ['mail_dir' => $mailDir]);
$mails = bvn_stored_mails($mailDir);
$owner = mail_to($mails, 'owner@example.com');
$response = mail_to($mails, 'ada@example.com');
// (The mail reader reads every line end as a line feed.)
check($owner !== null && strpos($owner['body'], "<p>Name: Ada &lt;b&gt;<br />\nLovelace<br />\nand Co</p>") !== false, 'the owner mail shows the name on its three lines');
check($response !== null && strpos($response['body'], 'Ada &lt;b&gt;<br />') !== false,
    'so does the auto-response');
check(subject_of($owner ?? ['headers' => []]) === 'Order from Ada <b> Lovelace and Co', 'the subject stays one line');

// With a confirmation page the values come from the session.
$config = str_replace('$tupage =', "\$confirmpage = new FM_ConfirmPage('<p>%name%</p>%_bvn_confirm_button_%');\n"
    . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirm'/>\",'','');\n"
    . "\$formproc_obj->addModule(\$confirmpage);\n\$tupage =", $config);
file_put_contents("$dir/order.php", $config);
$sess = ['session_dir' => $sessions, 'session_id' => 'bvnsubmitconfirm' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir];
[, , $page] = run_request($script, 'POST', [], $post, $sess);
check(strpos($page, '<p>Ada &amp; Co</p>') !== false && bvn_stored_mails($mailDir) === [], 'the confirmation page comes first');
$confirm = ['bvn_form_submitted' => 'yes', $idVar => $idValue, 'bvn_confirm' => 'Confirm'];
[, , $page] = run_request($script, 'POST', [], $confirm, $sess);
$mails = bvn_stored_mails($mailDir);
$owner = mail_to($mails, 'owner@example.com');
check(strpos($page, 'Thank you, Ada &amp; Co. Your size: L.') !== false && count($mails) === 2
    && $owner !== null && subject_of($owner) === 'Order from Ada & Co',
    'after the confirmation the page and the mails hold the values');
[, , $page] = run_request($script, 'POST', [], $confirm, $sess);
check(strpos($page, 'Thank you') === false && bvn_stored_mails($mailDir) === [], 'confirming again sends nothing');
remove_tree($dir);

// ---- the three-page survey: every page's values in the mail ----
$dir = make_temp_dir('bvn_proc_submit_pages_');
[$script, $config] = copy_generated_form('three_pages', 'survey', $dir, $lib, 'Survey from %email%',
    '%name%|%email%|%more%|%details%|%comments%', '<p>Thanks, %name%.</p>');
$config = str_replace("\$formproc_obj->addModule(\$data_email_sender);",
    "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);", $config);
file_put_contents($script, $config);
$sess = ['session_dir' => $sessions, 'session_id' => 'bvnsubmitpages' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir];

[, , $page] = run_request($script, 'GET', [], [], $sess);
[$idVar, $idValue] = form_id_pair($page);
$base = [$idVar => $idValue, '{TRAP_INPUT}' => ''];
run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '0', 'name' => 'Al', 'email' => 'al@example.com'], $sess);
run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '1', 'more' => 'yes', 'details' => 'd&d'], $sess);
$last = $base + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '2', 'comments' => 'fine'];
[, , $page] = run_request($script, 'POST', [], $last, $sess);
$mails = bvn_stored_mails($mailDir);
check(strpos($page, '<p>Thanks, Al.</p>') !== false, 'the last page ends with the thank-you page and the name');
check(count($mails) === 1 && subject_of($mails[0]) === 'Survey from al@example.com'
    && strpos($mails[0]['body'], 'Al|al@example.com|yes|d&amp;d|fine') !== false,
    'the mail holds the values of all three pages');
[, , $page] = run_request($script, 'POST', [], $last, $sess);
check(strpos($page, 'Thanks') === false && bvn_stored_mails($mailDir) === [], 'posting the last page again sends nothing');

// In the visit's session too (by the cookie, and by the copy key a page
// carries, as a browser posts it), the shown last page posted twice at once
// (a double click, a Reload while the last step runs) is one submission,
// and both posts get its thank-you page.
foreach (['the cookie' => false, 'the copy key' => true] as $road => $keyed) {
    $copy = function ($page) use ($keyed) {
        return $keyed ? ['bvn_form_copy' => form_copy($page)] : [];
    };
    [, , $page] = run_request($script, 'GET', [], [], $sess);
    [, , $page] = run_request($script, 'POST', [], $copy($page) + $base + ['bvn_form_page_num' => '0', 'name' => 'Bo',
        'email' => 'bo@example.com'], $sess);
    [, , $page] = run_request($script, 'POST', [], $copy($page) + $base + ['bvn_form_page_num' => '1', 'more' => 'no'], $sess);
    $twice = $copy($page) + $last + ['bvn_submission_key' => submission_key($page)];
    check($twice['bvn_submission_key'] !== '', "$road: the last page carries a key of its own");
    $first = start_request($script, 'POST', [], $twice, $sess);
    $second = start_request($script, 'POST', [], $twice, $sess);
    foreach ([finish_request($first), finish_request($second)] as $i => [, , $answer]) {
        check(strpos($answer, '<p>Thanks, Bo.</p>') !== false, "$road: post $i of the last page gets the thank-you page");
    }
    check(count(bvn_stored_mails($mailDir)) === 1, "$road: the last page posted twice sends one mail");
}
remove_tree($dir);

// ---- lists take only the items they offer ----
// The order form with a radio group, a check-box group, a list its script fills (no items on the page) and a drop-down of an
// imported page (unquoted names, an item without a value): each list kind
// takes its items and refuses anything else, with the message the lists of
// the database give; the list without items takes what it is given.
$dir = make_temp_dir('bvn_proc_lists_');
$listMails = make_temp_dir('bvn_proc_lists_mails_');
[$script, $config] = copy_generated_form('processing_multi', 'order', $dir, $lib, 'Order from %name%',
    '<p>%name% %size% %color% %tags% %filled% %session%</p>', "<p id='thanks'>Thank you.</p>");
$page = "$dir/templ/order_form_page_0.txt";
file_put_contents($page, str_replace("<input type='submit' name='Submit' value='Order'/>",
    "<input type='radio' name='color' value='red' %" . md5('colorred') . "%/><input type='radio' name='color' value='Blue &amp; &quot;navy&quot;' %"
    . md5('colorBlue & "navy"') . "%/>"
    . "<input type='checkbox' name='tags[]' value='a' %" . md5('tagsa') . "%/><input type='checkbox' name='tags[]' value='b' %" . md5('tagsb') . "%/>"
    . "<select name='filled' id='filled'></select>"
    . "<select name=session><option value=am>Morning<option>Afternoon</select>"
    . "<input type='submit' name='Submit' value='Order'/>", file_get_contents($page)));
$lines = "\$formproc_obj->AddElementInfo('color','radio_group','');\n\$formproc_obj->AddElementInfo('tags','chk_group','');\n"
    . "\$formproc_obj->AddElementInfo('filled','listbox','');\n"
    . "\$formproc_obj->AddElementInfo('session','listbox','');\n";
$config = str_replace("\$formproc_obj->AddElementInfo('size','listbox','');",
    "\$formproc_obj->AddElementInfo('size','listbox','');\n" . $lines, $config);
file_put_contents($script, str_replace('$formproc_obj->addModule($data_email_sender);',
    "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);", $config));
[, , $shown] = run_request($script, 'GET');
[$idVar, $idValue] = form_id_pair($shown);
$offered = ['size' => 'L', 'color' => 'Blue & "navy"', 'tags' => ['a', 'b'], 'filled' => 'from its script',
            'session' => 'Afternoon'];
// field => value posted in place of the offered one, and whether it is taken
$cases = [
    'every item offered' => [[], true],
    'nothing chosen' => [['size' => '', 'color' => '', 'tags' => []], true],
    'a drop-down with a formula' => [['size' => '@SUM(1)'], false],
    'a drop-down with an item of another field' => [['size' => 'red'], false],
    'a radio group with a formula' => [['color' => '=HYPERLINK("x")'], false],
    'a radio group with the item undecoded' => [['color' => 'Blue &amp; &quot;navy&quot;'], false],
    'a check-box group with one item not offered' => [['tags' => ['a', '+cmd']], false],
    'an imported drop-down with its value' => [['session' => 'am'], true],
    'an imported drop-down with another text' => [['session' => 'Evening'], false],
    'a list its script fills' => [['filled' => '=1+1'], true],
    // (size=S&size[]=S&size[]=L: PHP keeps the list)
    'a drop-down posted as a list' => [['size' => ['S', 'L']], false],
    'a drop-down posted as a list of one' => [['size' => ['L']], false],
    'an imported drop-down posted as a list' => [['session' => ['am', 'Afternoon']], false],
    'a radio group posted as a list' => [['color' => ['red', 'Blue & "navy"']], false],
    'a list its script fills posted as a list' => [['filled' => ['a', 'b']], false],
];
foreach ($cases as $what => [$changed, $taken]) {
    $post = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Lou', 'email' => 'lou@example.com']
        + $changed + $offered;
    [, , $answer] = run_request($script, 'POST', [], $post, ['mail_dir' => $listMails]);
    $refusal = substr_count($answer, 'Please choose one of the items the list offers.');
    check($taken ? strpos($answer, "<p id='thanks'>") !== false && $refusal === 0
                 : strpos($answer, "<p id='thanks'>") === false && $refusal === 1,
        "$what: " . ($taken ? 'taken' : 'refused with the lists\' message') . ' (' . $refusal . ')');
    $mailed = count(bvn_stored_mails($listMails));
    check($mailed === ($taken ? 1 : 0), "$what: mails sent $mailed");
}
remove_tree($listMails);
remove_tree($dir);

remove_tree($sessions);
remove_tree($mailDir);
finish();
