<?PHP
/*
{INSTALLATION FILE comments/single-script-main-comments.txt}
*/

@ini_set("display_errors", 0);//the error handler is added later in FormProc
error_reporting(E_ALL & ~((defined('E_STRICT')?E_STRICT:0)|E_NOTICE));
{LIBRARY formvalidator.inc}
{LIBRARY pear/PEAR.php}
{LIBRARY pear/Mail.php}
{LIBRARY pear/Mail/RFC822.php}
{LIBRARY pear/Mail_Mime/mime.php}
{LIBRARY pear/Mail_Mime/mimePart.php}
{LIBRARY pear/Mail/mail.php}
{LIBRARY mailer.inc}
{LIBRARY composed-mail-sender.inc}
{LIBRARY formdata-sender.inc}
{LIBRARY thankyoupage.inc}
{LIBRARY fm_gen_funcs.inc}
{LIBRARY fm_element_info.inc}
{LIBRARY fm_config.inc}
{LIBRARY fm_globaldata.inc}
{LIBRARY fm_logger.inc}
{LIBRARY fm_error_handler.inc}
{LIBRARY fm_formfiller.inc}
{LIBRARY fm_formvar_mx.inc}
{LIBRARY fm_formpage_renderer.inc}
{LIBRARY fm_security_monitor.inc}
{LIBRARY fm_module.inc}
{LIBRARY fm_pagemerger.inc}
{LIBRARY fm_extension_module.inc}
{LIBRARY bvn_appCommand.inc}
{LIBRARY response-sender.inc}
{LIBRARY formproc.inc}
{LIBRARY secure-file-maker.inc}
{LIBRARY pear/encr-lib.php}
{LIBRARY reffile-dispatcher.inc}
{LIBRARY form-page-display-module.inc}


$var1='New submission for the form:order';

$var2='<html><head><title></title><style type="text/css" >{INSTALLATION FILE css/form2email.css}</style><META http-equiv=Content-Type content="text/html; charset=utf-8"></head><body style=\'background-color:transparent\' >The following data was submitted in the form named order by a visitor 
<div class=\'bvn_table_container\'>
   <table cellspacing=\'0\' cellpadding=\'5\'>
      <tbody >
         <tr >
            <td class=\'FieldName\'>name</td>
            <td class=\'FieldValue\'>%name%</td>
         </tr>
         <tr >
            <td class=\'FieldName\'>email</td>
            <td class=\'FieldValue\'>%email%</td>
         </tr>
         <tr >
            <td class=\'FieldName\'>size</td>
            <td class=\'FieldValue\'>%size%</td>
         </tr>
      </tbody>
   </table>
   <h4 >More Info:</h4>
   <table cellspacing=\'0\' cellpadding=\'5\'>
      <tbody >
         <tr >
            <td class=\'FieldName\'>FormSubmissionTime</td>
            <td class=\'FieldValue\'>%_bvn_form_submision_time_%</td>
         </tr>
         <tr >
            <td class=\'FieldName\'>VisitorsIP</td>
            <td class=\'FieldValue\'>%_bvn_visitor_ip_%</td>
         </tr>
         <tr >
            <td class=\'FieldName\'>UniqueID</td>
            <td class=\'FieldValue\'>%_bvn_unique_id_%</td>
         </tr>
      </tbody>
   </table>
</div>
<p > </p>
</body></html>';

$var3='<!DOCTYPE html>
<html lang="en-US">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
<title>Thank you</title>
</head>
<body>
<h2>Thank you!</h2>
<p>Your submission has been received.</p>
</body>
</html>
';

$var4='{INSTALLATION FILE client/jquery/jquery-1.7.2.min.js}';

$var5='{INSTALLATION FILE client/jqueryui/jquery-ui-1.8.18.custom.min.js}';

$var6='{INSTALLATION FILE client/jqueryui/css/jquery-ui-1.8.16.css}';

$var7='{INSTALLATION FILE client/jquery.zun.utils.js}';

$var8='{INSTALLATION FILE client/form-validator/bvn_validatorv7.js}';

$var9='<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">
<html xmlns=\'http://www.w3.org/1999/xhtml\' xml:lang=\'en-US\' lang=\'en-US\'>
   <head >
      <meta http-equiv=\'Content-Type\' content=\'text/html; charset=utf-8\'/>
      <title >Order a T-shirt</title>
      <meta name=\'generator\' content=\'Brevanto Forms {VERSION}\'/>
      <script src=\'%bvn_self_script%&amp;bvn_get_ref_file=jquery-1.7.2.min.js\' type=\'text/javascript\'></script>
      <script src=\'%bvn_self_script%&amp;bvn_get_ref_file=bvn_validatorv7.js\' type=\'text/javascript\'></script>
      <link rel=\'stylesheet\' type=\'text/css\' href=\'%bvn_self_script%&amp;bvn_get_ref_file=order.css\'/>
   </head>
   <body id=\'bvn_order_body\' style=\'background-color:transparent\'>
      <table cellspacing=\'0\' cellpadding=\'10\' border=\'0\' bordercolor=\'#000000\'>
         <tr >
            <td >
               <form id=\'order\' class=\'bvn_form\' method=\'post\' action=\'%bvn_self_script%\' accept-charset=\'UTF-8\'>
                  <input type=\'hidden\' name=\'bvn_form_submitted\' value=\'yes\'/>
                  <input type=\'hidden\' name=\'%_bvn_form_id_iput_var_%\' value=\'%_bvn_form_id_iput_value_%\'/>
                  <input type=\'text\' name=\'{TRAP_INPUT}\' id=\'{TRAP_INPUT}\' style=\'width:5px;height:5px;display:none\'/>
                  <table cellspacing=\'2\' cellpadding=\'2\' border=\'0\'>
                     <tr >
                        <td colspan=\'2\' align=\'center\' class=\'form_heading\'>Order a T-shirt</td>
                     </tr>
                     <tr >
                        <td align=\'right\' class=\'normal_field\'><label for=\'name\'>Name</label></td>
                        <td class=\'element_label\'>
                           <input type=\'text\' name=\'name\' id=\'name\' value=\'%name%\' size=\'20\'/>
                        </td>
                     </tr>
                     <tr >
                        <td align=\'right\' class=\'required_field\'><label for=\'email\'>E-mail*</label></td>
                        <td class=\'element_label\'>
                           <div id=\'order_email_errorloc\' class=\'error_strings\'>%order_email_errorloc%</div>
                           <input type=\'text\' name=\'email\' id=\'email\' value=\'%email%\' size=\'20\'/>
                        </td>
                     </tr>
                     <tr >
                        <td align=\'right\' class=\'normal_field\'><label for=\'size\'>Size</label></td>
                        <td class=\'element_label\'>
                           <select name=\'size\' id=\'size\' size=\'1\'>
                              <option value=\'S\' %7ea08c2cfff7e9fc7e164b970c57186a%>Small</option>
                              <option value=\'L\' %a57df88f6a2979c592584deacee5edc0%>Large</option>
                           </select>
                        </td>
                     </tr>
                     <tr >
                        <td colspan=\'2\' align=\'center\'>
                           <div id=\'order_Submit_errorloc\' class=\'error_strings\'>%bvn_error_display_loc%</div>
                           <input type=\'submit\' name=\'Submit\' value=\'Order\'/>
                        </td>
                     </tr>
                  </table>
               </form>
            </td>
         </tr>
      </table>
      <script type=\'text/javascript\'>
// <![CDATA[
var orderValidator = new Validator("order");
orderValidator.addValidation("email",{required:true,message:"Please enter your e-mail"} );
orderValidator.addValidation("email",{email:true,message:"Please enter a valid e-mail address"} );

// ]]>
      </script>
   </body>
</html>
';

$var10='{INSTALLATION FILE client/jquery.zun.embed.js}';

$var11='#order .required_field
{
    color:#660000;
}
#order .normal_field
{
    color:#000000;
}
#order .error_strings
{
    color:#660000;
}
#order .bvn_cr_box
{
    color:#888888;
    border-style:solid;
    border-width:0px;
    border-color:#660000;
    padding:0px;
}
#order .bvn_cr_box a
{
    color:#888888;
}
#order .element_label
{
    color:#000000;
}
#order .form_heading
{
    color:#000066;
}
#order .form_subheading
{
    color:#000066;
}
#order .form_txtblock
{
    color:#000000;
}
#order .form_helptip
{
    color:#000000;
}
#order .blank_seperator
{
}


';

$var12='<!DOCTYPE html>
<html lang="en-US">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />
<title>Print preview</title>
<style type="text/css">
body { font-family: sans-serif; margin: 30px; color: #000; }
table { border-collapse: collapse; }
td { border: 1px solid #999; padding: 4px 8px; vertical-align: top; }
@media print { .bvn_print_button { display: none; } }
</style>
</head>
<body>
<p class="bvn_print_button"><a href="javascript:window.print();">Print</a></p>
%_bvn_non_blank_field_table_%
</body>
</html>
';

$formproc_obj =  new BVN_FormProcessor('order');
$formproc_obj->initTimeZone('default');
$formproc_obj->setFormID('{FORM_ID}');
$formproc_obj->setFormKey('{FORM_KEY}');
$formproc_obj->setLocale('en-US','yyyy-MM-dd');
$formproc_obj->setEmailFormatHTML(true);
$formproc_obj->EnableLogging(false);
$formproc_obj->SetDebugMode(false);
$formproc_obj->setIsInstalled(true);
$formproc_obj->SetPrintPreviewPage($var12);
$formproc_obj->setFormPage(0,$var9);
$formproc_obj->AddElementInfo('name','text','');
$formproc_obj->AddElementInfo('email','text','');
$formproc_obj->AddElementInfo('size','listbox','');
$formproc_obj->AddDefaultValue('size','S');
$formproc_obj->SetHiddenInputTrapVarName('{TRAP_INPUT}');
$ref_file =  new FM_RefFileDispatcher();
$formproc_obj->addModule($ref_file);

$page_renderer =  new FM_FormPageDisplayModule();
$formproc_obj->addModule($page_renderer);

$validator =  new FM_FormValidator();
$validator->addValidation("email","required","Please enter your e-mail");
$validator->addValidation("email","email","Please enter a valid e-mail address");
$formproc_obj->addModule($validator);

$data_email_sender =  new FM_FormDataSender($var1,$var2,'%email%');
$formproc_obj->addModule($data_email_sender);

$tupage =  new FM_ThankYouPage($var3);
$formproc_obj->addModule($tupage);

$ref_file->AddRefferedFile('jquery-1.7.2.min.js',$var4);
$ref_file->AddRefferedFile('jquery-ui-1.8.18.custom.min.js',$var5);
$ref_file->AddRefferedFile('jquery-ui-1.8.16.css',$var6);
$ref_file->AddRefferedFile('jquery.zun.utils.js',$var7);
$ref_file->AddRefferedFile('bvn_validatorv7.js',$var8);
$ref_file->AddRefferedFile('jquery.zun.embed.js',$var10);
$ref_file->AddRefferedFile('order.css',$var11);
$page_renderer->SetFormValidator($validator);
$formproc_obj->ProcessForm();


?>