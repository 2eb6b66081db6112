<?PHP

@ini_set("display_errors", 0);//the error handler is added later in FormProc
error_reporting(E_ALL & ~((defined('E_STRICT')?E_STRICT:0)|E_NOTICE));

require_once(dirname(__FILE__)."/includes/contact-lib.php");
$formproc_obj =  new BVN_FormProcessor('contact');
$formproc_obj->initTimeZone('Europe/Berlin');
$formproc_obj->setFormID('{FORM_ID}');
$formproc_obj->setFormKey('{FORM_KEY}');
$formproc_obj->setLocale('en-US','yyyy-MM-dd');
$formproc_obj->setEmailFormatHTML(true);
$formproc_obj->EnableLogging(true);
$formproc_obj->SetErrorEmail('errors@example.com');
$formproc_obj->SetDebugMode(false);
$formproc_obj->setIsInstalled(true);
$formproc_obj->EnableLoadFormValuesFromURL(true);
$formproc_obj->SetPrintPreviewPage(bvn_readfile(dirname(__FILE__)."/templ/contact_print_preview_file.txt"));
$formproc_obj->SetSingleBoxErrorDisplay(true);
$formproc_obj->setFormPage(0,bvn_readfile(dirname(__FILE__)."/templ/contact_form_page_0.txt"));
$formproc_obj->AddElementInfo('name','text','');
$formproc_obj->AddElementInfo('email','text','');
$formproc_obj->AddElementInfo('size','listbox','');
$formproc_obj->AddDefaultValue('size','L');
$formproc_obj->setIsInstalled(true);
$formproc_obj->setFormFileFolder('./formdata');
$formproc_obj->SetHiddenInputTrapVarName('{TRAP_INPUT}');
$formproc_obj->BanIP('192.0.2.7');
$formproc_obj->SetFromAddress('forms@example.com');
$page_renderer =  new FM_FormPageDisplayModule();
$formproc_obj->addModule($page_renderer);

$formproc_obj->ProcessForm();

?>