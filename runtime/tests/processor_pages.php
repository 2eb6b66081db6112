<?php
// Page handling of the processor: placeholder filling, the pages of a
// multi-page form kept in the session, the confirmation page, and banned
// addresses.

require __DIR__ . '/processor_common.php';

$order = library_order();
$lib = build_library(array_merge(['confirmpage.inc'], $order));
$libDir = make_temp_dir('bvn_proc_lib_');
file_put_contents("$libDir/lib.php", $lib);
require "$libDir/lib.php";
remove_tree($libDir);

// ---- placeholder filling of a form page ----
$elements = new FM_ElementInfo();
$elements->AddElement('name', 'text', '');
$elements->AddElement('size', 'listbox', '');
$elements->AddElement('tags', 'chk_group', '');
$template = "<p style='width:100%%'>%name%|%size%|%unknown%|%f_name_errorloc%|%bvn_error_display_loc%</p>"
    . "<option %" . md5('sizeL') . "%/><option %" . md5('sizeS') . "%/>"
    . "<input %" . md5('tagsa') . "%/><input %" . md5('tagsb') . "%/><input %" . md5('tagsc') . "%/>"
    . "<a href='%bvn_self_script%&amp;x=1'>%bvn_current_page%/%bvn_page_count%</a>";
$ctx = [
    'formname' => 'f', 'values' => ['name' => "O'Hara <x> %size%", 'size' => 'L', 'tags' => ['a', 'c']],
    'errors' => ['name' => 'Name <needed>', '' => 'General'], 'elements' => $elements, 'single_box' => false,
    'self_url' => '/f.php?', 'id_var' => 'v', 'id_value' => 'w', 'page' => 1, 'page_count' => 3,
];
$out = FM_FormPageRenderer::Render($template, $ctx);
check(strpos($out, "width:100%'") !== false, '"%%" becomes "%"');
check(strpos($out, "O&#039;Hara &lt;x&gt; %size%||%unknown%|Name &lt;needed&gt;|General</p>") !== false,
    'values and messages are escaped, a value is not expanded again, unknown names stay, a list\'s name gives no value');
check(strpos($out, "<option selected='selected'/><option />") !== false, 'only the chosen list item is marked');
check(strpos($out, "<input checked='checked'/><input /><input checked='checked'/>") !== false, 'every chosen box of a group is checked');
check(strpos($out, "<a href='/f.php?&amp;x=1'>2/3</a>") !== false, 'script URL and page numbers are filled');
$ctx['single_box'] = true;
$out = FM_FormPageRenderer::Render($template, $ctx);
check(strpos($out, '||Name &lt;needed&gt;<br/>General</p>') !== false, 'single-box display gathers every message in one place');

// ---- marks of chosen items: the fixed attribute or nothing ----
// Pages mark the item with the empty value with the MD5 of the field's name;
// older pages with the name itself. A multi-select's items are check boxes.
$kinds = ['listbox' => "selected='selected'", 'multiselect' => "checked='checked'", 'chk_group' => "checked='checked'",
          'radio_group' => "checked='checked'", 'single_chk' => "checked='checked'"];
$elements = new FM_ElementInfo();
$template = '';
foreach (array_keys($kinds) as $kind) {
    $elements->AddElement($kind, $kind, '');
    $template .= "<$kind value='' %$kind%><$kind value='' %" . md5($kind) . "%><$kind value='DE' %" . md5($kind . 'DE') . "%>\n";
}
$render = function ($value) use ($elements, $template, $kinds) {
    return FM_FormPageRenderer::Render($template, [
        'formname' => 'f', 'values' => array_fill_keys(array_keys($kinds), $value), 'errors' => [], 'elements' => $elements,
        'single_box' => false, 'self_url' => '/f.php', 'id_var' => 'v', 'id_value' => 'w', 'page' => 0, 'page_count' => 1]);
};
// submitted value => whether the two empty items and the item DE are marked
$cases = [
    ['x onfocus=alert(1) autofocus', false, false], ['"><script>alert(1)</script>', false, false],
    ["' onmouseover='alert(1)", false, false], ['', true, false], ['DE', false, true], [['', 'DE'], true, true],
    [['x autofocus onfocus=alert(1)', 'DE'], false, true],
];
foreach ($cases as [$value, $emptyChosen, $deChosen]) {
    $out = $render($value);
    foreach ($kinds as $kind => $attr) {
        $empty = $emptyChosen ? " $attr" : ' ';
        $expected = "<$kind value=''$empty><$kind value=''$empty><$kind value='DE'" . ($deChosen ? " $attr" : ' ') . '>';
        check(strpos($out, $expected) !== false, "$kind with " . json_encode($value) . ': ' . $expected);
    }
    check(!preg_match('/alert|autofocus|script/', $out), 'no submitted text in the tags: ' . json_encode($value));
}

// Inside a script block a placeholder stands in a string: lists filled by
// script read their chosen values from it, one a line; nothing of a value
// ends the string or the block.
$elements = new FM_ElementInfo();
$elements->AddElement('colors', 'db_loadedlist', '');
$elements->AddElement('toppings', 'multiselect', '');
$out = FM_FormPageRenderer::Render("<p>%colors%</p><script type='text/javascript'>f('%colors%','%toppings%');</script>", [
    'formname' => 'f', 'values' => ['colors' => "x'</script>\\", 'toppings' => ['ham', "two\nlines"]], 'errors' => [],
    'elements' => $elements, 'single_box' => false, 'self_url' => '/f.php', 'id_var' => 'v', 'id_value' => 'w', 'page' => 0,
    'page_count' => 1]);
$expected = "<p></p><script type='text/javascript'>f('x&#039;&lt;/script&gt;\\\\','ham\\ntwo\\nlines');</script>";
check($out === $expected, 'values in a script block are strings of the script: ' . $out);

// ---- template filling of mails and pages ----
$values = ['name' => '<b>Al</b>', 'email' => '%name%', 'blank' => '  ', '_bvn_visitor_ip_' => '192.0.2.1'];
$filled = FM_FormVarMx::Fill("%name% %email% %VisitorsIP% 5%% %_bvn_non_blank_field_table_%", $values, true, ['name', 'email', 'blank']);
check(strpos($filled, '&lt;b&gt;Al&lt;/b&gt; %name% 192.0.2.1 5% <table') === 0, 'mail template: escaped values, special field by display name');
check(strpos($filled, 'blank') === false && substr_count($filled, '<tr>') === 2, 'the field table leaves out blank fields');
$text = FM_FormVarMx::Fill('%_bvn_non_blank_field_table_%', $values, false, ['name', 'email', 'blank']);
check($text === "name: <b>Al</b>\nemail: %name%\n", 'plain-text field table keeps values as entered');
// Uploads show the names the visitors gave, one a line (a name may hold a
// comma), in the text, the HTML and the field table alike; before the
// submission stores them, the fields hold the visitors' names already.
$photo = FM_FormDataFiles::MakeStoredUploadName('Résumé "final", v2.pdf');
$docs = [FM_FormDataFiles::MakeStoredUploadName('تقرير المبيعات.pdf'), FM_FormDataFiles::MakeStoredUploadName('<b>.txt')];
foreach ([[$photo, $docs], ['Résumé "final", v2.pdf', ['تقرير المبيعات.pdf', '<b>.txt']]] as [$photoValue, $docsValue]) {
    $values = ['name' => 'Al', 'photo' => $photoValue, 'docs' => $docsValue];
    $fields = ['name', 'photo', 'docs'];
    $filled = FM_FormVarMx::Fill("Photo: %photo%\nDocuments: %docs%", $values, false, $fields, false, ['photo', 'docs']);
    check($filled === "Photo: Résumé \"final\", v2.pdf\nDocuments: تقرير المبيعات.pdf\n<b>.txt", 'the text names the uploads as the visitor did: ' . $filled);
    $filled = FM_FormVarMx::Fill('<p>%photo% | %docs%</p>', $values, true, $fields, false, ['photo', 'docs']);
    check($filled === '<p>Résumé &quot;final&quot;, v2.pdf | تقرير المبيعات.pdf<br />' . "\n" . '&lt;b&gt;.txt</p>', 'a page names the uploads one a line: ' . $filled);
    $filled = FM_FormVarMx::Fill('%_bvn_non_blank_field_table_%', $values, false, $fields, false, ['photo', 'docs']);
    check($filled === "name: Al\nphoto: Résumé \"final\", v2.pdf\ndocs: تقرير المبيعات.pdf\n<b>.txt\n", 'the field table names the uploads as the visitor did: ' . $filled);
}

check(FM_SecurityMonitor::IsBanned('192.0.2.7', ['192.0.2.7']) && FM_SecurityMonitor::IsBanned('10.1.2.3', ['10.1.*'])
    && !FM_SecurityMonitor::IsBanned('192.0.2.70', ['192.0.2.7']) && !FM_SecurityMonitor::IsBanned('', ['*']),
    'banned addresses: exact entries and trailing "*" ranges');

// ---- a three-page form: state in the session ----
$sessions = make_temp_dir('bvn_proc_sess_');
$dir = make_temp_dir('bvn_proc_pages_');
copy_tree(BVN_GENERATIONS_DIR . '/three_pages', $dir);
file_put_contents("$dir/includes/survey-lib.php", $lib);
$script = "$dir/survey.php";
$sess = ['session_dir' => $sessions, 'session_id' => 'bvntestsession' . bin2hex(random_bytes(4))];

[, , $page] = run_request($script, 'GET', [], [], $sess);
check(strpos($page, "name='bvn_form_page_num' value='0'") !== false, 'GET shows the first page');
[$idVar, $idValue] = form_id_pair($page);
$base = [$idVar => $idValue, '{TRAP_INPUT}' => ''];

[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '2', 'comments' => 'skip'], $sess);
check(strpos($page, "name='bvn_form_page_num' value='0'") !== false, 'a post claiming a page not yet reached is taken as the first page');

[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '0', 'name' => 'Al', 'email' => ''], $sess);
check(strpos($page, "name='bvn_form_page_num' value='0'") !== false && strpos($page, 'Please enter your e-mail') !== false,
    'an invalid first page comes back with its message');

[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '0', 'name' => 'Al', 'email' => 'al@example.com'], $sess);
check(strpos($page, "name='bvn_form_page_num' value='1'") !== false, 'a valid first page leads to the second');

[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '1', 'more' => 'yes', 'details' => 'd&d', 'bvn_prev_page' => 'Back'], $sess);
check(strpos($page, "name='bvn_form_page_num' value='0'") !== false && strpos($page, "value='al@example.com'") !== false,
    'Back shows the first page with its values kept');

[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '0', 'name' => 'Al', 'email' => 'al@example.com'], $sess);
check(strpos($page, "value='d&amp;d'") !== false && strpos($page, "checked='checked'") !== false,
    'the second page shows the values entered on it before');
[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '1', 'more' => 'yes', 'details' => 'd&d'], $sess);
check(strpos($page, "name='bvn_form_page_num' value='2'") !== false, 'the second page leads to the last');
[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '2', 'comments' => 'fine'], $sess);
check(strpos($page, 'Thank you') !== false, 'the last page completes the submission');
// Back from the thank-you page to the last page, corrected and sent: the
// earlier pages are gone with the submission; the visitor is told so, and
// no field they filled is blamed.
[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '2', 'comments' => 'again'], $sess);
check(strpos($page, 'Thank you') === false && strpos($page, "name='bvn_form_page_num' value='0'") !== false
    && preg_match("/<div id='survey_errorloc'[^>]*>([^<]*)<\/div>/", $page, $box) === 1
    && strpos($box[1], 'This page belongs to a form that was already sent or left for too long') === 0
    && strpos($box[1], 'Please enter') === false,
    'after completion a later page sent again is answered with the first page and why, blaming no field');
[, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '0', 'name' => 'Al', 'email' => 'al@example.com'], $sess);
check(strpos($page, "name='bvn_form_page_num' value='1'") !== false, 'and the form can be filled in again from there');

// ---- the same form: only values that pass their page's checks are kept ----
// A rule of the second page compares with a field of the first, so a first
// page changed later can break it; the mail shows what was accepted.
file_put_contents("$dir/templ/survey_email_body.txt", '%name%|%email%|%details%|%comments%');
$config = file_get_contents("$dir/survey.php");
$config = str_replace("\$formproc_obj->addModule(\$validator);",
    "\$validator->addValidation(\"details\",\"neelmnt=name\",\"The details must not repeat the name\");\n"
    . "\$formproc_obj->addModule(\$validator);", $config);
$config = str_replace("\$formproc_obj->addModule(\$data_email_sender);",
    "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);", $config);
file_put_contents("$dir/survey.php", $config);
$mailDir = make_temp_dir('bvn_proc_mails_');
$sess = ['session_dir' => $sessions, 'session_id' => 'bvntestchecks' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir];
$page0 = $base + ['bvn_form_page_num' => '0', 'name' => 'Al', 'email' => 'al@example.com'];
// A browser that keeps no cookie, as a frame of another site's page.
$noCookieSurvey = function () use ($sessions) {
    return ['session_dir' => $sessions, 'session_id' => 'bvntestnocookie' . bin2hex(random_bytes(4)), 'cookie' => false];
};
$page1 = $base + ['bvn_form_page_num' => '1', 'more' => 'yes', 'details' => 'd&d'];
$last = $base + ['bvn_form_submitted' => 'yes', 'bvn_form_page_num' => '2', 'comments' => 'fine'];
run_request($script, 'GET', [], [], $sess);
run_request($script, 'POST', [], $page0, $sess);
run_request($script, 'POST', [], $page1, $sess);

[, , $page] = run_request($script, 'POST', [], ['email' => 'not an address'] + $page0, $sess);
check(strpos($page, 'Please enter a valid e-mail address') !== false && strpos($page, "value='not an address'") !== false,
    'a refused first page comes back with the value to correct');
[, , $page] = run_request($script, 'POST', [], ['details' => 'Al', 'bvn_prev_page' => 'Back'] + $page1, $sess);
check(strpos($page, "name='bvn_form_page_num' value='0'") !== false && strpos($page, "value='al@example.com'") !== false,
    'Back leaves a failing page without its message and shows the accepted values');
[, , $page] = run_request($script, 'POST', [], $last, $sess);
$mails = bvn_stored_mails($mailDir);
check(strpos($page, 'Thank you') !== false && count($mails) === 1
    && strpos($mails[0]['body'], 'Al|al@example.com|d&amp;d|fine') !== false,
    'the last page completes with the values that passed, not the refused ones');

// Every page is checked again at the end: a first page changed after the
// second was accepted no longer passes the second page's rule.
$sess['session_id'] = 'bvntestrecheck' . bin2hex(random_bytes(4));
run_request($script, 'GET', [], [], $sess);
run_request($script, 'POST', [], $page0, $sess);
run_request($script, 'POST', [], ['details' => 'Bo'] + $page1, $sess);
[, , $page] = run_request($script, 'POST', [], ['name' => 'Bo'] + $page0, $sess);
check(strpos($page, "name='bvn_form_page_num' value='1'") !== false, 'the changed first page passes its own checks');
[, , $page] = run_request($script, 'POST', [], $last, $sess);
check(strpos($page, 'Thank you') === false && strpos($page, "name='bvn_form_page_num' value='1'") !== false
    && strpos($page, 'The details must not repeat the name') !== false,
    'the submission goes back to the page whose rule fails now, with its message');
check(bvn_stored_mails($mailDir) === [], 'nothing is sent for it');
[, , $page] = run_request($script, 'POST', [], ['details' => 'Cy'] + $page1, $sess);
[, , $page] = run_request($script, 'POST', [], $last, $sess);
$mails = bvn_stored_mails($mailDir);
check(strpos($page, 'Thank you') !== false && count($mails) === 1 && strpos($mails[0]['body'], 'Bo|al@example.com|Cy|fine') !== false,
    'once corrected the submission goes through');

// A tab in use is not lost to other tabs of the visitor: twenty loads and
// reloads of the form take nothing from the session, and twenty more tabs
// that each went on to the second page leave the first tab its own.
$sess['session_id'] = 'bvntestmanytabs' . bin2hex(random_bytes(4));
[, , $page] = run_request($script, 'GET', [], [], $sess);
$tabA = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], $tabA + $page0, $sess);
// Each page shown in answer to a post carries the key its next post names.
$tabA = ['bvn_form_copy' => form_copy($page)];
for ($i = 0; $i < 4; $i++) {
    $loads = [];
    for ($j = 0; $j < 5; $j++) {
        $loads[] = start_request($script, 'GET', [], [], $sess);
    }
    foreach ($loads as $load) {
        [, , $page] = finish_request($load);
        $tab = ['bvn_form_copy' => form_copy($page), 'name' => "Other $i.$j"];
        run_request($script, 'POST', [], $tab + $page0, $sess);
        run_request($script, 'GET', [], [], $sess);
    }
}
[, , $page] = run_request($script, 'POST', [], $tabA + $page1, $sess);
check(strpos($page, "name='bvn_form_page_num' value='2'") !== false && strpos($page, 'already sent') === false,
    'the first tab goes on to its last page after forty other tabs were opened');
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $last, $sess);
$mails = bvn_stored_mails($mailDir);
check(strpos($page, 'Thank you') !== false && count($mails) === 1 && strpos($mails[0]['body'], 'Al|al@example.com|d&amp;d|fine') !== false,
    'and its submission holds its own first page: ' . json_encode(array_column($mails, 'body')));
// A later page sent again in a duplicated tab takes a key of its own there
// and names the copy it came from: that tab goes on with the earlier pages
// of that copy, and both tabs send their own submission.
$sess['session_id'] = 'bvntestduplicate' . bin2hex(random_bytes(4));
[, , $page] = run_request($script, 'GET', [], [], $sess);
$tabA = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], $tabA + $page0, $sess);
$tabA = ['bvn_form_copy' => form_copy($page)];
$tabB = ['bvn_form_copy' => str_repeat('b', 32), 'bvn_form_copy_from' => $tabA['bvn_form_copy']];
[, , $page] = run_request($script, 'POST', [], $tabB + ['details' => 'Dup'] + $page1, $sess);
check(strpos($page, "name='bvn_form_page_num' value='2'") !== false, 'the duplicated tab goes on from the page it showed');
$tabB = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], $tabA + $page1, $sess);
[, , $pageA] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $last, $sess);
[, , $pageB] = run_request($script, 'POST', [], $tabB + ['comments' => 'dup'] + $last, $sess);
$bodies = array_column(bvn_stored_mails($mailDir), 'body');
sort($bodies);
check(strpos($pageA, 'Thank you') !== false && strpos($pageB, 'Thank you') !== false
    && $bodies === ["Al|al@example.com|Dup|dup\n", "Al|al@example.com|d&amp;d|fine\n"],
    'each tab sends its own submission, the duplicated one with the earlier page it came with: ' . json_encode($bodies));

// A key someone else planted: a page of another site loads the form itself,
// keeps the key of its copy and posts it from the visitor's browser (empty,
// or after posting his own first page with it); the visitor then fills the
// pages the processor answered with. Whatever the holder of the planted key
// posts (Back, the duplicated tab's road, the first page anew) he gets
// nothing of hers, and her submission holds only her values.
$planted = [
    'the key of a page loaded by him' => function () use ($script, $noCookieSurvey, $page0) {
        [, , $page] = run_request($script, 'GET', [], [], $noCookieSurvey());
        return form_copy($page);
    },
    'a key he posted his own first page with' => function () use ($script, $noCookieSurvey, $page0) {
        [, , $page] = run_request($script, 'GET', [], [], $noCookieSurvey());
        [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'name' => 'Mallory',
            'email' => 'mal@example.com'] + $page0, $noCookieSurvey());
        return form_copy($page);
    },
];
foreach ($planted as $how => $plant) {
    $mails = make_temp_dir('bvn_proc_planted_');
    $known = $plant();
    // The post his page makes in her browser; she goes on from its answer.
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => $known, 'bvn_prev_page' => 'Back']
        + ['bvn_form_page_num' => '1'] + $base, $noCookieSurvey());
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'name' => 'Vera',
        'email' => 'vera@example.com'] + $page0, $noCookieSurvey());
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'details' => 'my card ends 4242']
        + $page1, $noCookieSurvey());
    $hers = form_copy($page);
    $seen = [];
    [, , $seen['Back with the key']] = run_request($script, 'POST', [], ['bvn_form_copy' => $known, 'bvn_prev_page' => 'Back']
        + $page1, $noCookieSurvey());
    [, , $seen['a duplicated tab of the key']] = run_request($script, 'POST', [], ['bvn_form_copy' => str_repeat('c', 32),
        'bvn_form_copy_from' => $known, 'bvn_form_page_num' => '2'] + $base, $noCookieSurvey());
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => $known, 'name' => 'Mallory', 'email' => 'mal@example.com']
        + $page0, $noCookieSurvey());
    $seen['his next page'] = $page;
    [, , $seen['his last page']] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $page1,
        $noCookieSurvey());
    // Her values as they stand (the digits alone also turn up in the
    // pages' random keys).
    $leaks = array_keys(array_filter($seen, function ($html) {
        return strpos($html, 'Vera') !== false || strpos($html, 'vera@') !== false
            || strpos($html, 'card ends 4242') !== false;
    }));
    check($leaks === [], "$how: its holder gets none of her values: " . json_encode($leaks));
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => $hers, 'comments' => 'fine'] + $last,
        ['mail_dir' => $mails] + $noCookieSurvey());
    $bodies = array_column(bvn_stored_mails($mails), 'body');
    check(strpos($page, 'Thank you') !== false && $bodies === ["Vera|vera@example.com|my card ends 4242|fine\n"],
        "$how: her submission holds her values alone: " . json_encode($bodies));
    remove_tree($mails);
}

// The browser's Back, Reload and Forward send again a post of an older key:
// the browser that moved the key (her mark, which the server handed out)
// goes on from her newest pages, and the very post sent again changes none
// of them; a page of hers that the script names as left in this tab
// (bvn_form_copy_took) leads on to what she entered after it. Posted
// without her mark (a planted key, his own client's mark) it leads nowhere.
// Her mark, as the server hands it to her browser (a cookie: the runner
// keeps no headers; the tests in Chromium see it handed out).
$hers = bin2hex(random_bytes(16));
$browser = function ($mark) use ($noCookieSurvey) {
    return $noCookieSurvey() + ['cookies' => $mark === '' ? [] : ['bvn_form_browser' => $mark]];
};
$followed = [
    // what is sent again, by which browser => the details the page shows ('': none of hers), the submission's mail
    'Back from the last page to the second, sent again' => [$hers, [], 'hers 1', "Vera|vera@example.com|hers 1|fine\n"],
    'the first page changed and sent anew' => [$hers, ['name' => 'Vera B'], 'hers 1', "Vera B|vera@example.com|hers 1|fine\n"],
    'the post sent again without her mark' => ['', [], '', null],
    'the post sent again with another mark' => [str_repeat('e', 32), [], '', null],
    // A first page shown anew that keeps its own key (a captcha's), naming the key of its history entry.
    'the first page shown anew, changed and sent' => [$hers, ['name' => 'Vera C'], 'hers 1', "Vera C|vera@example.com|hers 1|fine\n", true],
    'the first page shown anew, sent with another mark' => [str_repeat('e', 32), [], '', null, true],
];
foreach ($followed as $how => [$mark, $changed, $details, $mail, $anew]) {
    $mails = make_temp_dir('bvn_proc_follow_');
    [, , $page] = run_request($script, 'GET', [], [], $browser($hers));
    $first = ['bvn_form_copy' => form_copy($page), 'name' => 'Vera', 'email' => 'vera@example.com'] + $page0;
    [, , $page] = run_request($script, 'POST', [], $first, $browser($hers));
    $second = form_copy($page);
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => $second, 'details' => 'hers 1'] + $page1, $browser($hers));
    $third = form_copy($page);
    $again = $changed + $first;
    if ($anew ?? false) {
        [, , $page] = run_request($script, 'GET', [], [], $browser($mark));
        $again = ['bvn_form_copy' => form_copy($page), 'bvn_form_copy_was' => $first['bvn_form_copy']] + $again;
    }
    [, , $page] = run_request($script, 'POST', [], $again, $browser($mark));
    check(strpos($page, "name='bvn_form_page_num' value='1'") !== false
        && ($details !== '' ? strpos($page, $details) !== false : strpos($page, 'hers 1') === false),
        "$how: the second page shows " . ($details !== '' ? $details : 'none of her details'));
    // Without her pages it says they must be filled in again, not just empty.
    check((strpos($page, 'could not be brought back here') !== false) === ($details === ''),
        "$how: the page " . ($details === '' ? 'says' : 'does not say') . ' that the later pages must be filled in again');
    if ($mail === null) {
        remove_tree($mails);
        continue;
    }
    // Her page there changed and sent, naming the page she had left; the
    // first page's post sent again then leads to the newest.
    check(strpos($page, $third) !== false && form_copy($page) !== $third, "$how: the page names the page left, under a key of its own");
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'bvn_form_copy_took' => $third,
        'details' => 'hers 2'] + $page1, $browser($hers));
    [, , $page] = run_request($script, 'POST', [], $changed + $first, $browser($hers));
    check(strpos($page, 'hers 2') !== false, "$how: the first page sent again later shows the newest details");
    // Her tab had left that newest page (the page's script says so); else
    // the keys before it would stay another tab's, which may show it still.
    $left = preg_match("/,T='([0-9a-f]{32})'/", $page, $m) ? $m[1] : '';
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'bvn_form_copy_took' => $left,
        'details' => 'hers 1'] + $page1, $browser($hers));
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $last, ['mail_dir' => $mails] + $browser($hers));
    $bodies = array_column(bvn_stored_mails($mails), 'body');
    check(strpos($page, 'Thank you') !== false && $bodies === [$mail], "$how: the submission holds her pages: " . json_encode($bodies));
    [, , $page] = run_request($script, 'POST', [], $first, $browser($hers));
    check(strpos($page, 'hers') === false, "$how: once sent, the old key leads nowhere");
    remove_tree($mails);
}

// Over HTTP, a page of a sibling host (or another port) of the site sets a
// mark of its own under her mark's name, for the whole site on a longer
// path, so her browser sends it before her own; his page posts a key it
// took from a page it loaded (or the post sent again with his mark). Two
// marks in one request, or a mark her chain never recorded, follow
// nothing: he gets none of her values, and she still goes on and sends.
[$server, $port] = serve_folder($dir, ["session.save_path=$sessions"]);
$his = str_repeat('e', 32);
$cookie = function (array $marks) {
    return ['Cookie: ' . implode('; ', array_map(function ($mark) {
        return "bvn_form_browser=$mark";
    }, $marks))];
};
$tossed = [
    // her marks => whether she reaches the thank-you page
    'his mark tossed before hers' => [$his, $hers],
    'his mark tossed after hers' => [$hers, $his],
    'her own mark alone, his never recorded' => [$hers],
];
foreach ($tossed as $how => $marks) {
    [, , $page] = http_get($port, 'survey.php', $cookie([$his]));
    $known = form_copy($page);
    [, , $page] = http_get($port, 'survey.php', $cookie($marks), http_build_query(['bvn_form_copy' => $known]
        + ['bvn_prev_page' => 'Back', 'bvn_form_page_num' => '1'] + $base));
    [, , $page] = http_get($port, 'survey.php', $cookie($marks), http_build_query(['bvn_form_copy' => form_copy($page),
        'name' => 'Vera', 'email' => 'vera@example.com'] + $page0));
    [, , $page] = http_get($port, 'survey.php', $cookie($marks), http_build_query(['bvn_form_copy' => form_copy($page),
        'details' => 'my card ends 4242'] + $page1));
    $hersNow = form_copy($page);
    $seen = [];
    [, , $seen['Back with his key']] = http_get($port, 'survey.php', $cookie([$his]), http_build_query(
        ['bvn_form_copy' => $known, 'bvn_prev_page' => 'Back', 'bvn_form_page_num' => '1'] + $base));
    [, , $seen['his first page with his key']] = http_get($port, 'survey.php', $cookie([$his]), http_build_query(
        ['bvn_form_copy' => $known, 'name' => 'Mallory', 'email' => 'mal@example.com'] + $page0));
    $leaks = array_keys(array_filter($seen, function ($html) {
        return $html === '' || strpos($html, 'Vera') !== false || strpos($html, 'vera@') !== false
            || strpos($html, 'card ends 4242') !== false;
    }));
    check($leaks === [], "$how: his key and mark open none of her values: " . json_encode($leaks));
    [, , $page] = http_get($port, 'survey.php', $cookie($marks), http_build_query(['bvn_form_copy' => $hersNow,
        'comments' => 'fine'] + $last));
    check(strpos($page, 'Thank you') !== false, "$how: she sends her submission");
}
stop_server($server);

// The same form installed in another folder of the server (the same
// session folder): a key of one installation's copy opens nothing there.
$other = make_temp_dir('bvn_proc_pages_other_');
copy_tree($dir, $other);
[, , $page] = run_request($script, 'GET', [], [], $noCookieSurvey());
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'name' => 'Ina', 'email' => 'ina@example.com']
    + $page0, $noCookieSurvey());
$inFirst = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request("$other/survey.php", 'POST', [], $inFirst + ['bvn_prev_page' => 'Back'] + $page1, $noCookieSurvey());
check(strpos($page, 'Ina') === false && strpos($page, 'ina@example.com') === false,
    'a copy key of one installation opens nothing of the same form installed elsewhere');
[, , $page] = run_request($script, 'POST', [], $inFirst + ['bvn_prev_page' => 'Back'] + $page1, $noCookieSurvey());
check(strpos($page, "value='ina@example.com'") !== false, 'while its own installation goes on with it');
remove_tree($other);

// What the copies' sessions leave on the disk: plain loads and a finished
// submission nothing; the sessions no page can go on with any more (their
// time is past) go with a later request, and other sessions of the folder
// stay.
$own = make_temp_dir('bvn_proc_sess_own_');
$inOwn = function () use ($own) {
    return ['session_dir' => $own, 'session_id' => 'bvntestown' . bin2hex(random_bytes(4)), 'cookie' => false];
};
$copies = function () use ($own) {
    clearstatcache();
    return count(glob("$own/sess_bvnc*"));
};
for ($i = 0; $i < 5; $i++) {
    run_request($script, 'GET', [], [], $inOwn());
}
$afterLoads = $copies();
[, , $page] = run_request($script, 'GET', [], [], $inOwn());
foreach ([$page0, $page1, ['comments' => 'done'] + $last] as $post) {
    [, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $post, $inOwn());
}
check($afterLoads === 0 && strpos($page, 'Thank you') !== false, "plain loads leave no session of a copy ($afterLoads)");
$afterSent = $copies();
// Posts without a copy key (a client, a page of an earlier version) go on
// in the session of the cookie; once their submission is sent, that
// session keeps nothing and is not left behind.
$byCookie = ['session_dir' => $own, 'session_id' => 'bvntestkeyless' . bin2hex(random_bytes(4))];
foreach ([$page0, $page1, ['comments' => 'by a client'] + $last] as $post) {
    [, , $page] = run_request($script, 'POST', [], $post, $byCookie);
}
clearstatcache();
check(strpos($page, 'Thank you') !== false && !file_exists("$own/sess_" . $byCookie['session_id']),
    'a submission sent without a copy key leaves no session of it');
[, , $page] = run_request($script, 'GET', [], [], $inOwn());
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $page0, $inOwn());
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $page1, $inOwn());
$left = $copies();
// Posts without a key from a client that keeps no cookie: each goes on in a
// session of its own, which nothing of its own ever takes up again.
$sessionFiles = function () use ($own) {
    clearstatcache();
    return count(array_diff(glob("$own/sess_*"), ["$own/sess_otherapp"]));
};
$beforeKeyless = $sessionFiles();
for ($i = 0; $i < 20; $i++) {
    run_request($script, 'POST', [], $page0, ['session_dir' => $own, 'session_id' => '', 'cookie' => false]);
}
$keyless = $sessionFiles() - $beforeKeyless;
// An hour passes (the files' times, and the processor's last clean-up).
file_put_contents("$own/sess_otherapp", 'kept|s:3:"yes";');
foreach (array_merge(glob("$own/sess_*"), glob("$own/.bvn*")) as $file) {
    touch($file, time() - 3600);
}
run_request($script, 'GET', [], [], $inOwn());
$afterTime = $copies();
check([$keyless, $sessionFiles()] === [20, 0],
    'the sessions of posts without a key go with the copies\' once their time passed: ' . json_encode([$keyless, $sessionFiles()]));
// Left on its second page: the record of each page's key that went on (a
// post of it sent again learns so) and the state of the newest.
check([$afterSent, $left, $afterTime, is_file("$own/sess_otherapp")] === [0, 3, 0, true],
    'a sent submission leaves no session of its pages; the sessions of a copy left on its second page go once their time '
    . 'passed, and only they: '
    . json_encode([$afterSent, $left, $afterTime]));
remove_tree($own);

$sess['session_id'] = 'bvntestloads' . bin2hex(random_bytes(4));
run_request($script, 'GET', [], [], $sess);
run_request($script, 'GET', [], [], $sess);
check(!is_file("$sessions/sess_" . $sess['session_id']) || filesize("$sessions/sess_" . $sess['session_id']) === 0,
    'plain loads of the form keep nothing in the session');
remove_tree($mailDir);
remove_tree($dir);

// ---- confirmation page and banned address on the one-page order form ----
$dir = make_temp_dir('bvn_proc_confirm_');
copy_tree(BVN_GENERATIONS_DIR . '/processing_multi', $dir);
file_put_contents("$dir/includes/order-lib.php", $lib);
$config = file_get_contents("$dir/order.php");
$config = str_replace('$tupage =', "\$confirmpage = new FM_ConfirmPage('<h2>Check</h2><p>%name% / %email%</p>%_bvn_print_button_% %_bvn_edit_button_% %_bvn_confirm_button_%');\n"
    . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirmed'/>\",\"<input type='submit' name='bvn_confirm_edit' value='Edit'/>\",\"<input type='button' name='bvn_confirm_print' value='Print'/>\");\n"
    . "\$formproc_obj->addModule(\$confirmpage);\n\$tupage =", $config);
$config = str_replace("\$formproc_obj->SetHiddenInputTrapVarName", "\$formproc_obj->BanIP('203.0.113.9');\n\$formproc_obj->SetHiddenInputTrapVarName", $config);
file_put_contents("$dir/order.php", $config);
$script = "$dir/order.php";
$sess['session_id'] = 'bvntestconfirm' . bin2hex(random_bytes(4));

[, , $page] = run_request($script, 'GET', [], [], $sess);
[$idVar, $idValue] = form_id_pair($page);
$post = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => '<i>Al</i>', 'email' => 'al@example.com', 'size' => 'S'];
[$status, , $page] = run_request($script, 'POST', [], $post, $sess + ['remote_addr' => '203.0.113.9']);
check($status === 403 && strpos($page, 'Check') === false, 'a post from a banned address is refused');

[, , $page] = run_request($script, 'POST', [], $post, $sess);
check(strpos($page, '<p>&lt;i&gt;Al&lt;/i&gt; / al@example.com</p>') !== false, 'the confirmation page shows the escaped values');
check(strpos($page, "name='bvn_confirm'") !== false && strpos($page, "name='bvn_confirm_edit'") !== false
    && strpos($page, "name='bvn_confirm_print'") !== false && strpos($page, "name='$idVar' value='$idValue'") !== false,
    'the confirmation page has its three buttons and the Confirm/Edit posts carry the form id');
check(strpos($page, 'Thank you') === false, 'nothing is processed before the confirmation');

$confirmPost = ['bvn_form_submitted' => 'yes', $idVar => $idValue];
[, , $page] = run_request($script, 'POST', [], $confirmPost + ['bvn_confirm_edit' => 'Edit'], $sess);
check(strpos($page, "<form id='order'") !== false && strpos($page, "value='&lt;i&gt;Al&lt;/i&gt;'") !== false, 'Edit goes back to the form with the values');
[, , $page] = run_request($script, 'POST', [], $post, $sess);
[, , $page] = run_request($script, 'POST', [], $confirmPost + ['bvn_confirm' => 'Confirmed'], $sess);
check(strpos($page, 'Thank you') !== false, 'Confirm completes the submission');
[, , $page] = run_request($script, 'POST', [], $confirmPost + ['bvn_confirm' => 'Confirmed'], $sess);
check(strpos($page, 'Thank you') === false, 'a repeated Confirm does not process the submission again');
$notKept = 'Your submission was not sent: this confirmation belongs to a submission that was already sent or left for too '
    . 'long, and what was entered is no longer kept. Please fill in the form again.';
check(strpos($page, "<form id='order'") !== false && strpos($page, $notKept) !== false,
    'and tells the visitor that nothing was sent, and why');

// A Confirm of a submission changed since its confirmation page (Edit on
// another page of the same copy): nothing is sent, the form comes back
// with the values and says why.
[, , $page] = run_request($script, 'GET', [], [], $sess);
$tab = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], $tab + $post, $sess);
$tab = ['bvn_form_copy' => form_copy($page)];
run_request($script, 'POST', [], $tab + $confirmPost + ['bvn_confirm_edit' => 'Edit'], $sess);
[, , $page] = run_request($script, 'POST', [], $tab + $confirmPost + ['bvn_confirm' => 'Confirmed'], $sess);
check(strpos($page, 'Thank you') === false && strpos($page, "value='al@example.com'") !== false
    && strpos($page, 'Your submission was not sent: it was changed after this confirmation page was shown. Please check '
        . 'the values and send the form again.') !== false,
    'a Confirm of a submission changed since is told so, with the values');

// Two visitors behind one address and browser string, the second holding
// the first's confirmation page (its key): each Confirm keeps its own
// session's submission, and a double click on Confirm is answered once.
file_put_contents("$dir/templ/order_thank_u.txt", "<p id='thanks'>Thank you, %name% (%email%).</p>");
file_put_contents("$dir/templ/order_email_body.txt", '<p>%name% %email%</p>');
file_put_contents($script, str_replace('$formproc_obj->addModule($data_email_sender);',
    "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);", $config));
$mailDir = make_temp_dir('bvn_proc_confirm_mails_');
$visitors = [];
foreach (['Ann' => 'ann@example.com', 'Ben' => 'ben@example.com'] as $name => $email) {
    $visitor = ['session_dir' => $sessions, 'session_id' => 'bvntestconf' . strtolower($name) . bin2hex(random_bytes(4)),
                'mail_dir' => $mailDir];
    [, , $page] = run_request($script, 'GET', [], [], $visitor);
    [, , $page] = run_request($script, 'POST', [], ['name' => $name, 'email' => $email] + $post, $visitor);
    $visitors[$name] = [$visitor, submission_key($page)];
}
check($visitors['Ann'][1] !== '' && $visitors['Ben'][1] !== '', 'each confirmation page carries a key');
$annKey = ['bvn_submission_key' => $visitors['Ann'][1]];
$answers = [];
foreach ([['Ann', 'Ann'], ['Ann', 'Ann again'], ['Ben', 'Ben with Ann\'s key']] as [$who, $what]) {
    [, , $page] = run_request($script, 'POST', [], $confirmPost + ['bvn_confirm' => 'Confirmed'] + $annKey, $visitors[$who][0]);
    $answers[$what] = preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : $page;
}
check($answers === ['Ann' => 'Thank you, Ann (ann@example.com).', 'Ann again' => 'Thank you, Ann (ann@example.com).',
                    'Ben with Ann\'s key' => 'Thank you, Ben (ben@example.com).'],
    'each Confirm gets the thank-you page of its own session\'s submission: ' . json_encode($answers));
$mailed = array_map(function ($mail) {
    return preg_match('/(ann|ben)@example\.com/', $mail['body'], $m) ? $m[1] : '?';
}, bvn_stored_mails($mailDir));
check($mailed === ['ann', 'ben'], 'Ann\'s submission is kept once and Ben\'s is kept too: ' . json_encode($mailed));

// A duplicated tab sends the post of the tab it came from again (its
// Reload on "Confirm Form Resubmission") after that tab moved on: the first
// tab edited her name from "first" to "second". The post sent again changes
// nothing of hers: her Confirm sends "second", and the duplicate's
// confirmation is its own and is sent as it says.
$mails = make_temp_dir('bvn_proc_resent_');
$tab = ['session_dir' => $sessions, 'session_id' => 'bvntestresent' . bin2hex(random_bytes(4)), 'mail_dir' => $mails];
[, , $page] = run_request($script, 'GET', [], [], $tab);
$first = ['bvn_form_copy' => form_copy($page), 'name' => 'first', 'email' => 'a@example.com'] + $post;
[, , $page] = run_request($script, 'POST', [], $first, $tab);
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page)] + $confirmPost + ['bvn_confirm_edit' => 'Edit'], $tab);
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($page), 'name' => 'second'] + $first, $tab);
$hers = ['bvn_form_copy' => form_copy($page), 'bvn_submission_key' => submission_key($page)];
[, , $resent] = run_request($script, 'POST', [], $first, $tab);
[, , $page] = run_request($script, 'POST', [], $hers + $confirmPost + ['bvn_confirm' => 'Confirmed'], $tab);
$answers = ['hers' => preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : $page,
            'the duplicate shows' => preg_match('/<p>([^<]*) \/ a@example\.com<\/p>/', $resent, $m) ? $m[1] : $resent];
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => form_copy($resent), 'bvn_submission_key' => submission_key($resent)]
    + $confirmPost + ['bvn_confirm' => 'Confirmed'], $tab);
$answers['the duplicate\'s'] = preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : $page;
$mailed = array_map(function ($mail) {
    return preg_match('/<p>(\w+) a@example\.com<\/p>/', $mail['body'], $m) ? $m[1] : '?';
}, bvn_stored_mails($mails));
check($answers === ['hers' => 'Thank you, second (a@example.com).', 'the duplicate shows' => 'first',
                    'the duplicate\'s' => 'Thank you, first (a@example.com).'] && $mailed === ['second', 'first'],
    'a post sent again in a duplicated tab leaves the first tab\'s newer values, and its own confirmation sends what it showed: '
    . json_encode([$answers, $mailed]));
remove_tree($mails);

// Two tabs of one visitor (one session): each confirms what it showed.
$visitor = ['session_dir' => $sessions, 'session_id' => 'bvntesttabs' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir];
$tabs = [];
foreach (['Tia' => 'tia@example.com', 'Tom' => 'tom@example.com'] as $name => $email) {
    [, , $page] = run_request($script, 'GET', [], [], $visitor);
    $tabs[$name] = ['bvn_form_copy' => form_copy($page), 'name' => $name, 'email' => $email];
}
check($tabs['Tia']['bvn_form_copy'] !== '' && $tabs['Tia']['bvn_form_copy'] !== $tabs['Tom']['bvn_form_copy'],
    'each tab\'s page carries a copy key of its own');
foreach ($tabs as $name => $tab) {
    [, , $page] = run_request($script, 'POST', [], $tab + $post, $visitor);
    $tabs[$name]['confirm'] = ['bvn_submission_key' => submission_key($page), 'bvn_form_copy' => form_copy($page)];
}
$answers = [];
foreach (['Tia', 'Tom'] as $name) {
    [, , $page] = run_request($script, 'POST', [], $confirmPost + ['bvn_confirm' => 'Confirmed'] + $tabs[$name]['confirm'], $visitor);
    $answers[$name] = preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : $page;
}
check($answers === ['Tia' => 'Thank you, Tia (tia@example.com).', 'Tom' => 'Thank you, Tom (tom@example.com).'],
    'each tab\'s Confirm keeps the values that tab showed: ' . json_encode($answers));
$mailed = array_map(function ($mail) {
    return preg_match('/(tia|tom)@example\.com/', $mail['body'], $m) ? $m[1] : '?';
}, bvn_stored_mails($mailDir));
check($mailed === ['tia', 'tom'], 'each tab\'s submission is mailed once: ' . json_encode($mailed));

// A browser that keeps no cookie (one that refuses them, or a frame of the
// form in a page of another site): every request opens a new session of the
// cookie, and the copy key the page carries keeps the submission all the
// same: the confirmation shows the values and Confirm sends them once.
$noCookie = function () use ($sessions, $mailDir) {
    return ['session_dir' => $sessions, 'session_id' => 'bvntestnocookie' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir,
            'cookie' => false];
};
[, , $page] = run_request($script, 'GET', [], [], $noCookie());
$copy = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], $copy + ['name' => 'Nia', 'email' => 'nia@example.com'] + $post, $noCookie());
check(strpos($page, '<p>Nia / nia@example.com</p>') !== false && form_copy($page) !== '',
    'without cookies the page leads to its confirmation, which carries the copy');
$confirmNia = ['bvn_form_copy' => form_copy($page)] + $confirmPost + ['bvn_confirm' => 'Confirmed', 'bvn_submission_key' => submission_key($page)];
[, , $page] = run_request($script, 'POST', [], $confirmNia, $noCookie());
check(strpos($page, "<p id='thanks'>Thank you, Nia (nia@example.com).</p>") !== false, 'and Confirm sends the values');
[, , $page] = run_request($script, 'POST', [], $confirmNia, $noCookie());
check(strpos($page, 'Thank you, Nia') !== false, 'the same Confirm again gets the same thank-you page');
$mailed = array_map(function ($mail) {
    return preg_match('/nia@example\.com/', $mail['body']) ? 'nia' : '?';
}, bvn_stored_mails($mailDir));
check($mailed === ['nia'], 'the submission is mailed once: ' . json_encode($mailed));

// Only the page that got a copy's key reaches its state: another visitor
// with a key of her own, or a link that names the key, gets nothing of it.
[, , $page] = run_request($script, 'GET', [], [], $noCookie());
$copy = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], $copy + ['name' => 'Ola', 'email' => 'ola@example.com'] + $post, $noCookie());
$copy = ['bvn_form_copy' => form_copy($page)];
[, , $page] = run_request($script, 'POST', [], ['bvn_form_copy' => str_repeat('ab', 16)] + $confirmPost + ['bvn_confirm' => 'Confirmed'],
    $noCookie());
check(strpos($page, 'Ola') === false && strpos($page, 'no longer kept') !== false,
    'a Confirm with a key no page was given is told that nothing was sent');
[, , $page] = run_request($script, 'GET', $copy, [], $noCookie());
check(strpos($page, 'Ola') === false && form_copy($page) !== $copy['bvn_form_copy'] && form_copy($page) !== '',
    'a page asked for with a key in its address is a new copy');
[, , $page] = run_request($script, 'POST', [], $copy + $confirmPost + ['bvn_confirm_edit' => 'Edit'], $noCookie());
check(strpos($page, "value='Ola'") !== false, 'the page of the key still goes on with its values');
check(bvn_stored_mails($mailDir) === [], 'nothing else is mailed');
remove_tree($mailDir);
remove_tree($dir);
remove_tree($sessions);

finish();
